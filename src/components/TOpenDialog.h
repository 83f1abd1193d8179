#pragma once

#include <string>

#include "components/Classes.h"
#include "components/StringList.h"

// Options of the file dialogs.
enum : unsigned {
    ofReadOnly = 1u << 0,
    ofOverwritePrompt = 1u << 1,
    ofHideReadOnly = 1u << 2,
    ofAllowMultiSelect = 1u << 9,
    ofExtensionDifferent = 1u << 10,
    ofPathMustExist = 1u << 11,
    ofFileMustExist = 1u << 12,
    ofNoNetworkButton = 1u << 17,
    ofNoDereferenceLinks = 1u << 20,
};
using TOpenOptions = unsigned;

// The file-open dialog. Filter holds "description|patterns" pairs separated by "|"
// ("All Files (*.*)|*.*"). Execute shows it through the desktop; OK sets FileName (the first
// chosen file) and Files (all chosen files) as path texts.
class TOpenDialog : public TComponent {
public:
    explicit TOpenDialog(TComponent* Owner);
    ~TOpenDialog() override;

    const std::string& Filter() const { return m_filter; }
    void SetFilter(const std::string& filter) { m_filter = filter; }
    int FilterIndex() const { return m_filterIndex; }
    void SetFilterIndex(int index) { m_filterIndex = index; }
    const std::string& Title() const { return m_title; }
    void SetTitle(const std::string& title) { m_title = title; }
    const std::string& FileName() const { return m_fileName; }
    void SetFileName(const std::string& name) { m_fileName = name; }
    const std::string& InitialDir() const { return m_initialDir; }
    void SetInitialDir(const std::string& dir) { m_initialDir = dir; }
    const std::string& DefaultExt() const { return m_defaultExt; }
    void SetDefaultExt(const std::string& ext) { m_defaultExt = ext; }
    TOpenOptions Options() const { return m_options; }
    void SetOptions(TOpenOptions options) { m_options = options; }
    TStrings& Files() { return m_files; }
    const TStrings& Files() const { return m_files; }

    // The filter as (description, patterns) pairs.
    std::vector<std::pair<std::string, std::string>> FilterEntries() const;

    // Shows the dialog; Files is emptied first, FileName stays as set. False for Cancel.
    virtual bool Execute();

private:
    std::string m_filter;
    int m_filterIndex = 1;
    std::string m_title;
    std::string m_fileName;
    std::string m_initialDir;
    std::string m_defaultExt;
    TOpenOptions m_options = ofHideReadOnly;
    TStringList m_files;
};
