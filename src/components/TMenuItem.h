#pragma once

#include <string>
#include <vector>

#include "components/Classes.h"

// A menu item; the caption "-" makes a separator. Radio items of one GroupIndex are checked one
// at a time.
class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* Owner);
    ~TMenuItem() override;

    const std::string& Caption() const { return m_caption; }
    void SetCaption(const std::string& caption) { m_caption = caption; }
    bool IsSeparator() const { return m_caption == "-"; }
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    bool Checked() const { return m_checked; }
    // Checking a radio item unchecks the other radio items of its group among its siblings.
    void SetChecked(bool checked);
    bool RadioItem() const { return m_radioItem; }
    void SetRadioItem(bool radio) { m_radioItem = radio; }
    int GroupIndex() const { return m_groupIndex; }
    void SetGroupIndex(int index) { m_groupIndex = index; }

    // Child items (the items of a menu are the children of its root item).
    int Count() const { return static_cast<int>(m_items.size()); }
    TMenuItem* Items(int index) const { return m_items.at(static_cast<size_t>(index)); }
    void Add(TMenuItem* item);
    TMenuItem* Parent() const { return m_parent; }

    TNotifyEvent OnClick;
    // Raises OnClick.
    void Click();
    // The person chooses the item: nothing unless it is enabled and visible.
    void UserClick();

private:
    std::string m_caption;
    bool m_enabled = true;
    bool m_visible = true;
    bool m_checked = false;
    bool m_radioItem = false;
    int m_groupIndex = 0;
    std::vector<TMenuItem*> m_items;
    TMenuItem* m_parent = nullptr;
};
