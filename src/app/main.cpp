// Start-up: the application object, the main window and the two dialogs, the message loop.

#include <filesystem>
#include <system_error>

#include "IniSectionDialog/IniSectionForm.h"
#include "Main/MainForm.h"
#include "RequirementDialog/RequirementForm.h"
#include "components/TApplication.h"
#include "qt/QtDesktop.h"
#include "system/Exceptions.h"
#include "system/Paths.h"

#include <QApplication>

namespace {
// The program file's own path as a path text, what ParamStr(0) gives.
std::string ProgramPathText() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : PathTextOf(exe.string());
}
}  // namespace

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    QtDesktop desktop;
    TApplication app(desktop, ProgramPathText());
    try {
        app.Initialize();
        app.SetTitle("Kelvane");
        app.CreateForm(MainForm);
        // The two dialogs follow, in this order, each into its global: RequirementForm, then
        // IniSectionForm.
        app.CreateForm(RequirementForm);
        app.CreateForm(IniSectionForm);

        app.Run();
    } catch (const std::exception& e) {
        app.ShowException(e);
    }
    // The application object destroys the forms, the last created first.
    return 0;
}
