#pragma once

#include "components/Controls.h"

class TImageList;

// A bar of tool buttons (its children, left to right in the order they were placed).
class TToolBar : public TWinControl {
public:
    explicit TToolBar(TComponent* Owner);
    bool Flat() const { return m_flat; }
    void SetFlat(bool flat) { m_flat = flat; }
    TImageList* Images() const { return m_images; }
    void SetImages(TImageList* images);
    TImageList* DisabledImages() const { return m_disabledImages; }
    void SetDisabledImages(TImageList* images);
    // Borders drawn on all four edges.
    bool EdgeBorders() const { return m_edgeBorders; }
    void SetEdgeBorders(bool all) { m_edgeBorders = all; }
    bool ShowCaptions() const { return m_showCaptions; }
    void SetShowCaptions(bool show) { m_showCaptions = show; }
    // A container: the focus goes to the controls on it.
    bool CanFocus() const override { return false; }
    std::unique_ptr<TControlPeer> CreatePeer(PeerFactory& factory) override;

private:
    bool m_flat = false;
    TImageList* m_images = nullptr;
    TImageList* m_disabledImages = nullptr;
    bool m_edgeBorders = false;
    bool m_showCaptions = false;
};
