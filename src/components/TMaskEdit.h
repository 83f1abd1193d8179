#pragma once

#include <string>

#include "components/TEdit.h"

// An edit with an input mask. With "99999;1; " (five optional digits, blank as the empty
// position) its text always has five characters: each position a digit or a blank. A text set or
// typed fills the positions from the left; a character that is no digit leaves its position
// blank, characters beyond the mask are dropped, missing ones are blanks.
class TMaskEdit : public TEdit {
public:
    explicit TMaskEdit(TComponent* Owner);
    const std::string& EditMask() const { return m_mask; }
    void SetEditMask(const std::string& mask);
    std::unique_ptr<TControlPeer> CreatePeer(PeerFactory& factory) override;

protected:
    std::string Normalize(const std::string& text) const override;

private:
    std::string m_mask;
};
