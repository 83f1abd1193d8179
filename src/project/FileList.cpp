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

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The file list: one line per node of the file-group tree, its level as leading TABs.

namespace {

constexpr int GroupImage = 0;
constexpr int FileImage = 1;

// The file list as read: nodes in display order. Every node is added at the right edge of the
// tree (the last child of the previous node or of one of its ancestors), so the order in which
// the lines make nodes is their display order.
struct WorkTree {
    struct Node {
        std::string text;
        std::vector<int> children;
    };
    std::vector<Node> nodes;
};

// Reads the lines into a work tree by the tree view's own text rules: the level of a line is the
// number of TABs or blanks before its text; a line may go one level deeper than the node before
// it, never more.
WorkTree ReadFileList(const std::string& bytes) {
    WorkTree tree;
    std::vector<std::string> lines = SplitLines(bytes);
    tree.nodes.reserve(lines.size());
    // The previous node and its ancestors: chain[k] is its ancestor at level k.
    std::vector<int> chain;
    for (std::string& line : lines) {
        size_t start = 0;
        while (start < line.size() && (line[start] == '\t' || line[start] == ' '))
            ++start;
        const size_t level = start;
        std::string text = line.substr(start);

        size_t depth;  // the new node's level in the tree
        if (chain.empty()) {
            depth = 0;
        } else {
            const size_t previous = chain.size() - 1;
            if (level > previous + 1)
                throw ETreeViewError("Invalid level (" + IntToStr(static_cast<long long>(level)) +
                                     ") for item \"" + text + "\"");
            depth = level;
        }
        const int index = static_cast<int>(tree.nodes.size());
        tree.nodes.push_back({std::move(text), {}});
        chain.resize(depth);
        if (depth > 0)
            tree.nodes[static_cast<size_t>(chain.back())].children.push_back(index);
        chain.push_back(index);
    }
    return tree;
}

}  // namespace

bool TProject::LeavesGameFolder(const std::string& relative) {
    if (relative.size() >= 2 && relative[1] == ':')
        return true;
    if (!relative.empty() && (relative[0] == '\\' || relative[0] == '/'))
        return true;
    size_t start = 0;
    while (start <= relative.size()) {
        size_t end = relative.find_first_of("\\/", start);
        if (end == std::string::npos)
            end = relative.size();
        if (relative.compare(start, end - start, "..") == 0)
            return true;
        start = end + 1;
    }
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
    const WorkTree list = ReadFileList(ReadWholeFile(path));

    // Every node without children names a file under the game folder; those that are not there
    // (or would lie outside it) are named to the user and left out.
    std::vector<std::string> missing;
    std::unordered_set<std::string> missingKeys;
    // A file named in several groups is looked up once.
    std::unordered_map<std::string, bool> exists;
    for (const auto& node : list.nodes) {
        if (!node.children.empty())
            continue;
        auto [known, fresh] = exists.try_emplace(node.text, false);
        if (fresh)
            known->second = GameFileExists(node.text);
        if (known->second)
            continue;
        missing.push_back(node.text);
        missingKeys.insert(AnsiUpperCase(node.text));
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
        // so that a long list merges without searching the tree.
        std::unordered_map<std::string, TTreeNode*> groups;
        for (int r = 0; r < items.RootCount(); ++r)
            groups[AnsiUpperCase(items.Root(r)->Text())] = items.Root(r);
        std::unordered_map<TTreeNode*, std::unordered_set<std::string>> filesOf;

        for (const auto& group : list.nodes) {
            if (group.children.empty())
                continue;
            const std::string key = AnsiUpperCase(group.text);
            TTreeNode*& target = groups[key];
            if (target == nullptr) {
                target = items.Add(nullptr, group.text);
                target->SetImageIndex(GroupImage);
                target->SetSelectedIndex(GroupImage);
            }
            auto [known, fresh] = filesOf.try_emplace(target);
            std::unordered_set<std::string>& files = known->second;
            if (fresh) {
                for (int c = 0; c < target->Count(); ++c)
                    files.insert(AnsiUpperCase(target->Item(c)->Text()));
            }
            for (int childIndex : group.children) {
                const auto& child = list.nodes[static_cast<size_t>(childIndex)];
                if (!child.children.empty())
                    continue;
                std::string childKey = AnsiUpperCase(child.text);
                if (files.count(childKey) != 0 || missingKeys.count(childKey) != 0)
                    continue;
                TTreeNode* file = items.AddChild(target, child.text);
                file->SetImageIndex(FileImage);
                file->SetSelectedIndex(FileImage);
                files.insert(std::move(childKey));
            }
        }
    }

    LastPage = items.Count() > 0 ? SetPageDone(2) : ClearPageDone(2);
    UpdateNavButtons();
    ShowPage(ActivePage);
}
