#pragma once
// Lists of texts: TStrings, the interface controls expose for their items, and TStringList.

#include <functional>
#include <string>
#include <vector>

#include "components/Classes.h"

class TStrings : public TObject {
  public:
    virtual int Count() const = 0;
    // Raises EStringListError "List index out of bounds (%d)" outside 0..Count-1.
    virtual const std::string& Strings(int index) const = 0;
    virtual void Put(int index, const std::string& s) = 0;
    // Appends (or, in a sorted list, inserts in order); returns the index.
    virtual int Add(const std::string& s) = 0;
    virtual void Insert(int index, const std::string& s) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;

    // Exact comparison in an unsorted list; without regard to case in a sorted one.
    virtual int IndexOf(const std::string& s) const;
    void AddStrings(const std::vector<std::string>& lines);
    void Assign(const TStrings& other);
    std::vector<std::string> ToVector() const;
    // Batches changes: the change notification comes once, at the outer EndUpdate.
    void BeginUpdate();
    void EndUpdate();

    // Every line followed by CR LF, no byte-order mark; EFCreateError when the file cannot be made.
    void SaveToFile(const std::string& fileName) const;
    // Replaces the list by the file's lines (CR LF, lone CR, lone LF; NUL ends the text);
    // EFOpenError when the file cannot be opened.
    void LoadFromFile(const std::string& fileName);
    // The lines, each followed by CR LF.
    std::string Text() const;
    void SetText(const std::string& text);

    // Called after every change (once per outermost update batch). Controls tell their peer.
    std::function<void()> OnChange;

  protected:
    void Changed();

  private:
    int m_updateCount = 0;
    bool m_changedInUpdate = false;
};

class TStringList : public TStrings {
  public:
    TStringList() = default;
    explicit TStringList(const std::vector<std::string>& lines);

    int Count() const override { return static_cast<int>(m_items.size()); }
    const std::string& Strings(int index) const override;
    void Put(int index, const std::string& s) override;
    int Add(const std::string& s) override;
    void Insert(int index, const std::string& s) override;
    void Delete(int index) override;
    void Clear() override;
    int IndexOf(const std::string& s) const override;

    // A sorted list keeps its items in the order of AnsiCompareText (case-blind, in the user's
    // locale); Add inserts at the place that keeps the order, after equal items.
    bool Sorted() const { return m_sorted; }
    void SetSorted(bool sorted);
    void Sort();

    const std::vector<std::string>& Items() const { return m_items; }

  private:
    void CheckIndex(int index) const;
    std::vector<std::string> m_items;
    bool m_sorted = false;
};
