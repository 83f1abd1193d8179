/*
 * Holds the string list behind the components, with an optional sorted mode and batched change
 * events. Mutations end in Changed, which raises OnChange at once or, inside BeginUpdate and
 * EndUpdate, leaves a flag for the outermost EndUpdate. Sorted mode relies on m_items staying in
 * AnsiCompareText order, since Add and IndexOf search it by halves.
 */
#include "components/StringList.h"

#include <algorithm>

#include "system/Ansi.h"
#include "system/Collation.h"
#include "system/Exceptions.h"

int TStrings::IndexOf(const std::string& s) const {
    for (int i = 0; i < Count(); ++i)
        if (Strings(i) == s)
            return i;
    return -1;
}

void TStrings::AddStrings(const std::vector<std::string>& lines) {
    BeginUpdate();
    for (const auto& l : lines)
        Add(l);
    EndUpdate();
}

void TStrings::Assign(const TStrings& other) {
    BeginUpdate();
    Clear();
    for (int i = 0; i < other.Count(); ++i)
        Add(other.Strings(i));
    EndUpdate();
}

std::vector<std::string> TStrings::ToVector() const {
    std::vector<std::string> r;
    r.reserve(static_cast<size_t>(Count()));
    for (int i = 0; i < Count(); ++i)
        r.push_back(Strings(i));
    return r;
}

void TStrings::BeginUpdate() {
    ++m_updateCount;
}

// Batches nest: with a caller's own batch around Assign the count goes 1, 2, 1, 0, and OnChange
// comes once, at 0. An EndUpdate without its BeginUpdate does nothing.
void TStrings::EndUpdate() {
    if (m_updateCount > 0 && --m_updateCount == 0 && m_changedInUpdate) {
        // Cleared before the event, or a handler that opens and closes a batch of its own would
        // raise OnChange again without end.
        m_changedInUpdate = false;
        if (OnChange)
            OnChange();
    }
}

void TStrings::Changed() {
    if (m_updateCount > 0) {
        m_changedInUpdate = true;
        return;
    }
    if (OnChange)
        OnChange();
}

// Every line gets its break, the last too: "a" and "b" give "a\r\nb\r\n".
std::string TStrings::Text() const {
    std::string r;
    for (int i = 0; i < Count(); ++i) {
        r += Strings(i);
        r += "\r\n";
    }
    return r;
}

TStringList::TStringList(const std::vector<std::string>& lines) : m_items(lines) {}

void TStringList::CheckIndex(int index) const {
    if (index < 0 || index >= Count())
        throw EStringListError("List index out of bounds (" + IntToStr(index) + ")");
}

const std::string& TStringList::Strings(int index) const {
    CheckIndex(index);
    return m_items[static_cast<size_t>(index)];
}

void TStringList::Put(int index, const std::string& s) {
    CheckIndex(index);
    // A sorted list finds the new text its own place, so it may end up at another index, and
    // outside a batch OnChange comes twice.
    if (m_sorted) {
        Delete(index);
        Add(s);
        return;
    }
    m_items[static_cast<size_t>(index)] = s;
    Changed();
}

namespace {
bool LessText(const std::string& a, const std::string& b) {
    return AnsiCompareText(a, b) < 0;
}
}  // namespace

// Duplicates are kept, a new one after its equals. Adding "b" to sorted "a", "c" gives position 1,
// which is returned.
int TStringList::Add(const std::string& s) {
    size_t pos = m_items.size();
    // Items added in order (a list filled from a sorted one) go to the end at one comparison each.
    if (m_sorted && !m_items.empty() && LessText(s, m_items.back()))
        pos = static_cast<size_t>(std::upper_bound(m_items.begin(), m_items.end(), s, LessText) -
                                  m_items.begin());
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(pos), s);
    Changed();
    return static_cast<int>(pos);
}

// A sorted list ignores index, even one out of range; otherwise index may equal Count, which
// appends.
void TStringList::Insert(int index, const std::string& s) {
    if (m_sorted) {
        Add(s);
        return;
    }
    if (index < 0 || index > Count())
        throw EStringListError("List index out of bounds (" + IntToStr(index) + ")");
    m_items.insert(m_items.begin() + index, s);
    Changed();
}

void TStringList::Delete(int index) {
    CheckIndex(index);
    m_items.erase(m_items.begin() + index);
    Changed();
}

void TStringList::Clear() {
    if (m_items.empty())
        return;
    m_items.clear();
    Changed();
}

// Unsorted lists match exact text, sorted ones without regard to case.
int TStringList::IndexOf(const std::string& s) const {
    if (!m_sorted)
        return TStrings::IndexOf(s);
    // Of the items that sort equal to s, the first of the same text.
    for (auto it = std::lower_bound(m_items.begin(), m_items.end(), s, LessText);
         it != m_items.end() && !LessText(s, *it); ++it)
        if (AnsiSameText(*it, s))
            return static_cast<int>(it - m_items.begin());
    return -1;
}

void TStringList::SetSorted(bool sorted) {
    if (m_sorted == sorted)
        return;
    m_sorted = sorted;
    if (m_sorted)
        Sort();
}

// AnsiSortKey must order texts as LessText does, or the searches in Add and IndexOf miss items.
// Items with equal keys keep their order.
void TStringList::Sort() {
    // One sort key per item, so that the sort compares bytes, not texts in the locale.
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(m_items.size());
    for (std::string& item : m_items)
        keyed.emplace_back(AnsiSortKey(item), std::move(item));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i)
        m_items[i] = std::move(keyed[i].second);
    Changed();
}
