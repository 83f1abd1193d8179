#include "project/Project.h"

#include "components/Dialogs.h"
#include "components/TApplication.h"
#include "components/TButton.h"
#include "components/TEdit.h"
#include "components/TTreeView.h"
#include "system/Ansi.h"
#include "system/Exceptions.h"
#include "system/Files.h"
#include "system/TextLines.h"

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The file list: one line per node of the file-group tree, its level as leading TABs.

namespace {

constexpr int GroupImage = 0;
constexpr int FileImage = 1;

// The file list as read: nodes in display order, their texts viewing the file's bytes. Every node
// is added at the right edge of the tree (the last child of the previous node or of one of its
// ancestors), so the order in which the lines make nodes is their display order.
struct WorkTree {
    struct Node {
        std::string_view text;
        std::vector<int> children;
    };
    std::vector<Node> nodes;
};

// Reads the lines into a work tree by the tree view's own text rules: the level of a line is the
// number of TABs or blanks before its text; a line may go one level deeper than the node before
// it, never more.
WorkTree ReadFileList(std::string_view bytes) {
    WorkTree tree;
    const std::vector<std::string_view> lines = SplitLineViews(bytes);
    tree.nodes.reserve(lines.size());
    // The previous node and its ancestors: chain[k] is its ancestor at level k.
    std::vector<int> chain;
    for (std::string_view line : lines) {
        size_t start = 0;
        while (start < line.size() && (line[start] == '\t' || line[start] == ' '))
            ++start;
        const size_t level = start;
        const std::string_view text = line.substr(start);

        size_t depth;  // the new node's level in the tree
        if (chain.empty()) {
            depth = 0;
        } else {
            const size_t previous = chain.size() - 1;
            if (level > previous + 1)
                throw ETreeViewError("Invalid level (" + IntToStr(static_cast<long long>(level)) +
                                     ") for item \"" + std::string(text) + "\"");
            depth = level;
        }
        const int index = static_cast<int>(tree.nodes.size());
        tree.nodes.push_back({text, {}});
        chain.resize(depth);
        if (depth > 0)
            tree.nodes[static_cast<size_t>(chain.back())].children.push_back(index);
        chain.push_back(index);
    }
    return tree;
}

// Texts hashed and compared by the Windows-1252 case rules, without upper-cased copies, so that
// the sets of a long list cost no allocation per text.
struct CaseBlindHash {
    size_t operator()(std::string_view text) const {
        static const auto upper = [] {
            std::array<unsigned char, 256> table{};
            for (int c = 0; c < 256; ++c)
                table[static_cast<size_t>(c)] =
                    static_cast<unsigned char>(AnsiUpperChar(static_cast<char>(c)));
            return table;
        }();
        size_t hash = 14695981039346656037ull;
        for (char c : text) {
            hash ^= upper[static_cast<unsigned char>(c)];
            hash *= 1099511628211ull;
        }
        return hash;
    }
};
struct CaseBlindEqual {
    bool operator()(std::string_view a, std::string_view b) const { return AnsiSameText(a, b); }
};
using CaseBlindSet = std::unordered_set<std::string_view, CaseBlindHash, CaseBlindEqual>;
template <class T>
using CaseBlindMap = std::unordered_map<std::string_view, T, CaseBlindHash, CaseBlindEqual>;

// The files of the merge's target groups, case-blind: an open-addressed table over all targets,
// grown by doubling, so that merging 100,000 files costs no allocation per file.
class TargetFiles {
  public:
    explicit TargetFiles(size_t expected) {
        m_slots.assign(std::bit_ceil(expected * 2 + 16), Slot{});
        m_entries.reserve(expected);
    }

    // False when the target has a file of this text already; otherwise it counts as added.
    bool Insert(const TTreeNode* target, std::string_view text) {
        const size_t hash =
            CaseBlindHash()(text) ^ (reinterpret_cast<std::uintptr_t>(target) * 0x9E3779B97F4A7C15ull);
        const auto tag = static_cast<std::uint32_t>(hash >> 32) | 1;  // never 0, the empty slot's
        size_t slot = hash & (m_slots.size() - 1);
        for (; m_slots[slot].tag != 0; slot = (slot + 1) & (m_slots.size() - 1)) {
            const Entry& e = m_entries[m_slots[slot].entry];
            if (m_slots[slot].tag == tag && e.target == target && AnsiSameText(e.text, text))
                return false;
        }
        m_slots[slot] = {tag, static_cast<std::uint32_t>(m_entries.size())};
        m_entries.push_back({target, text, hash});
        if (m_entries.size() * 2 > m_slots.size())
            Grow();
        return true;
    }

  private:
    struct Slot {
        std::uint32_t tag = 0;
        std::uint32_t entry = 0;
    };
    struct Entry {
        const TTreeNode* target;
        std::string_view text;
        size_t hash;
    };

    void Grow() {
        std::vector<Slot> slots(m_slots.size() * 2, Slot{});
        for (size_t i = 0; i < m_entries.size(); ++i) {
            const size_t hash = m_entries[i].hash;
            size_t slot = hash & (slots.size() - 1);
            while (slots[slot].tag != 0)
                slot = (slot + 1) & (slots.size() - 1);
            slots[slot] = {static_cast<std::uint32_t>(hash >> 32) | 1, static_cast<std::uint32_t>(i)};
        }
        m_slots.swap(slots);
    }

    std::vector<Slot> m_slots;
    std::vector<Entry> m_entries;
};

}  // namespace

bool TProject::LeavesGameFolder(std::string_view relative) {
    if (relative.size() >= 2 && relative[1] == ':')
        return true;
    if (!relative.empty() && (relative[0] == '\\' || relative[0] == '/'))
        return true;
    // A ".." component, between separators or the ends of the text.
    auto separator = [](char c) { return c == '\\' || c == '/'; };
    for (size_t at = relative.find(".."); at != std::string_view::npos; at = relative.find("..", at + 1))
        if ((at == 0 || separator(relative[at - 1])) &&
            (at + 2 == relative.size() || separator(relative[at + 2])))
            return true;
    return false;
}

bool TProject::GameFileExists(const std::string& relative) const {
    if (LeavesGameFolder(relative))
        return false;
    return FileExists(Trim(UnrealAppPath->Text()) + "\\" + relative);
}

void TProject::ExportFileList(const std::string& path) {
    std::string bytes;
    // Depth first: a node, its children, its next sibling.
    std::vector<std::pair<TTreeNode*, int>> stack;  // node, index of its next child
    const TTreeNodes& items = TreeView1->Items();
    for (int r = 0; r < items.RootCount(); ++r) {
        stack.push_back({items.Root(r), -1});
        while (!stack.empty()) {
            auto& [node, next] = stack.back();
            if (next < 0) {
                bytes.append(stack.size() - 1, '\t');
                bytes += node->Text();
                bytes += "\r\n";
                next = 0;
            }
            if (next < node->Count()) {
                TTreeNode* child = node->Item(next++);
                stack.push_back({child, -1});
            } else {
                stack.pop_back();
            }
        }
    }
    WriteWholeFile(path, bytes);
}

void TProject::ImportFileList(const std::string& path) {
    const std::string bytes = ReadWholeFile(path);
    const WorkTree list = ReadFileList(bytes);

    // Every node without children names a file under the game folder; those that are not there
    // (or would lie outside it) are named to the user and left out. The game folder's files are
    // looked up together, a folder at a time.
    std::vector<std::string_view> files;
    std::vector<char> outside;  // per node without children: whether it would leave the game folder
    for (const auto& node : list.nodes) {
        if (!node.children.empty())
            continue;
        outside.push_back(LeavesGameFolder(node.text));
        if (!outside.back())
            files.push_back(node.text);
    }
    const std::vector<bool> present = FilesExist(Trim(UnrealAppPath->Text()), files);
    std::vector<std::string> missing;
    CaseBlindSet missingKeys;
    size_t leaf = 0, checked = 0;
    for (const auto& node : list.nodes) {
        if (!node.children.empty())
            continue;
        if (!outside[leaf++] && present[checked++])
            continue;
        missing.emplace_back(node.text);
        missingKeys.insert(node.text);
    }
    if (!missing.empty()) {
        PlaySystemSound("SystemQuestion");
        std::string text =
            "The following files do not exist in the current game path and \n"
            "will not be imported with the rest of the list.\n\n";
        for (const auto& file : missing) {
            text += file;
            text += "\r\n";
        }
        text += "\nDo you want to import the list anyway?";
        if (MessageDlg(text, mtConfirmation, mbYes | mbNo, 0) == mrNo)
            return;
    }

    TTreeNodes& items = TreeView1->Items();
    if (items.Count() > 0 && Application->MessageBox("Merge imported file to current file list?", "Question",
                                                     MB_YESNO | MB_ICONQUESTION) == IDNO)
        ClearFileList(false);

    {
        // The tree does not redraw while many nodes go in, also when the merge fails.
        TTreeUpdate update(items);
        // The last top-level node of each name (case-blind), and the children of each target,
        // so that a long list merges without searching the tree. The texts are the nodes' own
        // and the list's, both alive until the merge ends.
        CaseBlindMap<TTreeNode*> groups;
        for (int r = 0; r < items.RootCount(); ++r)
            groups[items.Root(r)->Text()] = items.Root(r);
        // A target's own files are entered when it is first met.
        TargetFiles targetFiles(list.nodes.size());
        std::unordered_set<const TTreeNode*> entered;

        for (const auto& group : list.nodes) {
            if (group.children.empty())
                continue;
            TTreeNode*& target = groups[group.text];
            if (target == nullptr) {
                target = items.Add(nullptr, std::string(group.text));
                target->SetImageIndex(GroupImage);
                target->SetSelectedIndex(GroupImage);
            }
            if (entered.insert(target).second)
                for (TTreeNode* present = target->GetFirstChild(); present;
                     present = present->GetNextSibling())
                    targetFiles.Insert(target, present->Text());
            for (int childIndex : group.children) {
                const auto& child = list.nodes[static_cast<size_t>(childIndex)];
                if (!child.children.empty() || (!missingKeys.empty() && missingKeys.count(child.text) != 0) ||
                    !targetFiles.Insert(target, child.text))
                    continue;
                TTreeNode* file = items.AddChild(target, std::string(child.text));
                file->SetImageIndex(FileImage);
                file->SetSelectedIndex(FileImage);
            }
        }
    }

    LastPage = items.Count() > 0 ? SetPageDone(2) : ClearPageDone(2);
    UpdateNavButtons();
    ShowPage(ActivePage);
}
