#pragma once

#include <string>

#include "components/Controls.h"

// A one-line edit. Any change of its text, set by code or typed, raises OnChange before the
// change returns; setting the text it already holds raises nothing.
class TEdit : public TWinControl {
public:
    explicit TEdit(TComponent* Owner);
    const std::string& Text() const { return m_text; }
    virtual void SetText(const std::string& text);
    // 0: no limit. Typed texts are cut to it; texts set by code are not.
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int length) { m_maxLength = length; }
    void SelectAll();

    TNotifyEvent OnChange;

    // The person edits the text; text is what the edit holds afterwards.
    void UserType(const std::string& text);
    std::unique_ptr<TControlPeer> CreatePeer(PeerFactory& factory) override;

protected:
    // The text as this kind of edit stores it (the masked edit formats it).
    virtual std::string Normalize(const std::string& text) const { return text; }
    void StoreText(const std::string& text);

private:
    std::string m_text;
    int m_maxLength = 0;
};
