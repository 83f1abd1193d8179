#pragma once

#include <vector>

#include "components/Controls.h"
#include "components/StringList.h"

// A list of rows, one or several selectable.
class TListBox : public TWinControl {
public:
    explicit TListBox(TComponent* Owner);
    ~TListBox() override;

    TStrings& Items() { return m_items; }
    const TStrings& Items() const { return m_items; }
    void Clear() { m_items.Clear(); }

    bool MultiSelect() const { return m_multiSelect; }
    void SetMultiSelect(bool value);
    // The focused row (single selection: the selected row); -1 for none. Setting it from code
    // selects that row alone and raises nothing.
    int ItemIndex() const { return m_itemIndex; }
    void SetItemIndex(int index);
    bool Selected(int index) const;
    void SetSelected(int index, bool selected);
    int SelCount() const;
    void ClearSelection();

    int ItemHeight() const { return m_itemHeight; }
    void SetItemHeight(int height);
    // With integral height the list shows whole rows only.
    bool IntegralHeight() const { return m_integralHeight; }
    void SetIntegralHeight(bool value);
    bool BorderVisible() const { return m_border; }
    void SetBorderVisible(bool border);

    // The person clicks row index: with several rows selectable, ssCtrl toggles it, ssShift
    // extends the selection from the focused row, plain clicks select it alone. Raises OnClick.
    void UserClickItem(int index, TShiftState shift = 0);
    std::unique_ptr<TControlPeer> CreatePeer(PeerFactory& factory) override;

private:
    // The rows tell the list box where they change, so the selection moves with its rows.
    class Rows : public TStringList {
    public:
        explicit Rows(TListBox& box) : m_box(box) {}
        int Add(const std::string& s) override;
        void Insert(int index, const std::string& s) override;
        void Delete(int index) override;
        void Clear() override;

    private:
        TListBox& m_box;
    };
    void ItemsChanged();
    void CheckIndex(int index) const;
    bool SelectOnly(int index);
    Rows m_items{*this};
    std::vector<bool> m_selected;
    bool m_multiSelect = false;
    int m_itemIndex = -1;
    int m_anchor = -1;  // where a shift-click extends the selection from
    int m_itemHeight = 13;
    bool m_integralHeight = false;
    bool m_border = true;
};
