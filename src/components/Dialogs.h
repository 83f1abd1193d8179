#pragma once
// The classic dialog functions, through the application's desktop.

#include <string>

#include "components/Desktop.h"

// A plain message: OK, captioned with the application title, no icon.
void ShowMessage(const std::string& message);
int MessageDlg(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext);
bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value);
// Plays a system sound asynchronously; a missing sound is silent.
void PlaySystemSound(const std::string& alias);
// Opens a document or web page with the desktop's default program ("Open").
bool ShellOpen(const std::string& file, const std::string& directory);

// The message dialog's caption for its kind: "Warning", "Error", "Information", "Confirm", or the
// application title for mtCustom.
std::string MsgDlgCaption(TMsgDlgType type);
