/*
 * Hands the free dialog functions on to the desktop of the global Application object, which shows
 * the boxes, plays sounds and opens documents. Those calls go through TheDesktop, so Application
 * must exist before them; MsgDlgCaption picks its text here and works without it.
 */
#include "components/Dialogs.h"

#include "components/TApplication.h"
#include "system/Exceptions.h"

namespace {
Desktop& TheDesktop() {
    if (!Application)
        throw Exception("No application object");
    return Application->GetDesktop();
}
}  // namespace

void ShowMessage(const std::string& message) {
    TheDesktop().MessageBox(message, Application->Title(), MB_OK);
}

int MessageDlg(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext) {
    return TheDesktop().MessageDlg(message, type, buttons, helpContext);
}

bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
    return TheDesktop().InputQuery(caption, prompt, value);
}

void PlaySystemSound(const std::string& alias) {
    TheDesktop().PlaySystemSound(alias);
}

bool ShellOpen(const std::string& file, const std::string& directory) {
    return TheDesktop().OpenDocument(file, directory);
}

std::string MsgDlgCaption(TMsgDlgType type) {
    switch (type) {
        case mtWarning:
            return "Warning";
        case mtError:
            return "Error";
        case mtInformation:
            return "Information";
        case mtConfirmation:
            return "Confirm";
        case mtCustom:
            break;
    }
    // Reached for mtCustom and for a value outside the enum; without an application the caption is
    // empty, where TheDesktop would throw.
    return Application ? Application->Title() : std::string();
}
