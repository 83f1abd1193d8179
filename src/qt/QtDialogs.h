#pragma once
// The desktop's dialogs in Qt: message boxes, the message dialog, the input query, the file
// dialogs, the folder browser and popup menus. Each runs modally over the active window.

#include <string>

#include "components/Desktop.h"

class TOpenDialog;
class TPopupMenu;

// MB_ flags in, IDxxx out; Escape and closing give the Cancel button's result, else No, else OK.
int QtMessageBox(const std::string& text, const std::string& caption, unsigned flags);
// Captioned by kind (MsgDlgCaption); mrXxx out, mrCancel when closed without a button.
int QtMessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons);
bool QtInputQuery(const std::string& caption, const std::string& prompt, std::string& value);
// Fills the dialog's FileName, Files and FilterIndex; false for Cancel.
bool QtExecuteFileDialog(TOpenDialog& dialog, bool save);
bool QtBrowseForFolder(const std::string& title, std::string& folder);
// A menu of the items at this moment; the chosen item's UserClick runs after the menu has closed.
void QtPopup(TPopupMenu& menu, int x, int y);
