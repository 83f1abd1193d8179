// What typing does, the same for every control with an edit part: the edit, the masked edit and
// the combo box.

#include <gtest/gtest.h>

#include "components/TComboBox.h"
#include "components/TEdit.h"
#include "components/TMaskEdit.h"
#include "components/TPanel.h"
#include "support/EventLog.h"
#include "support/ScriptedApp.h"
#include "system/Exceptions.h"

namespace {
// How each kind stores what is typed.
template <class T>
struct Entry {
    static std::string Stored(const std::string& typed) { return typed; }
    static void Prepare(T&) {}
};
template <>
struct Entry<TMaskEdit> {
    static std::string Stored(const std::string& typed) { return (typed + "     ").substr(0, 5); }
    static void Prepare(TMaskEdit& e) { e.SetEditMask("99999;1; "); }
};

template <class T>
class TextEntryTest : public ScriptedApp {
  protected:
    TextEntryTest() {
        Entry<T>::Prepare(Control);
        Control.SetName("Entry");
        Control.OnChange = [this](TObject* sender) {
            EXPECT_EQ(sender, &Control);
            Log.Add("OnChange " + Control.Text());
            if (Throw)
                throw Exception("Bad value");
        };
    }
    T Control{nullptr};
    EventLog Log;
    bool Throw = false;
};

using Kinds = ::testing::Types<TEdit, TMaskEdit, TComboBox>;
TYPED_TEST_SUITE(TextEntryTest, Kinds);
}  // namespace

TYPED_TEST(TextEntryTest, TypingRaisesOnChangeOncePerChangeWithTheTextStored) {
    const std::string first = Entry<TypeParam>::Stored("12");
    this->Control.UserType("12");
    EXPECT_EQ(this->Control.Text(), first);
    EXPECT_EQ(this->Log.Take(), (Events{"OnChange " + first}));

    // The same text again is no change.
    this->Control.UserType("12");
    EXPECT_EQ(this->Log.Take(), Events{});

    this->Control.UserType("3");
    EXPECT_EQ(this->Log.Take(), (Events{"OnChange " + Entry<TypeParam>::Stored("3")}));
}

TYPED_TEST(TextEntryTest, TypingIntoADisabledOrHiddenControlDoesNothing) {
    const std::string before = this->Control.Text();
    this->Control.SetEnabled(false);
    this->Control.UserType("7");
    this->Control.SetEnabled(true);

    this->Control.SetVisible(false);
    this->Control.UserType("7");
    this->Control.SetVisible(true);

    // A disabled parent keeps the person out as well.
    TPanel panel(nullptr);
    this->Control.SetParent(&panel);
    panel.SetEnabled(false);
    this->Control.UserType("7");

    EXPECT_EQ(this->Control.Text(), before);
    EXPECT_EQ(this->Log.Take(), Events{});
    this->Control.SetParent(nullptr);
}

TYPED_TEST(TextEntryTest, AnErrorInTheChangeHandlerOfATypedTextGoesToTheExceptionBox) {
    this->Throw = true;
    this->Desk.ExpectExceptionBox("Bad value");
    this->Control.UserType("42");
    // What the handler did before it failed stays done: the text is in.
    EXPECT_EQ(this->Control.Text(), Entry<TypeParam>::Stored("42"));
    EXPECT_EQ(this->Log.Take(), (Events{"OnChange " + Entry<TypeParam>::Stored("42")}));
    EXPECT_EQ(this->Desk.Log(),
              (std::vector<std::string>{"MessageBox(\"Kelvane\", \"Bad value.\", MB_OK|MB_ICONERROR)"}));
}

TYPED_TEST(TextEntryTest, TypedTextIsCutToMaxLength) {
    this->Control.SetMaxLength(3);
    this->Control.UserType("123456");
    EXPECT_EQ(this->Control.Text(), Entry<TypeParam>::Stored("123"));
}
