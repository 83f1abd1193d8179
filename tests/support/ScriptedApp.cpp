#include "support/ScriptedApp.h"

#include "system/Paths.h"

namespace {
std::string ProgramFolderText(const TempDir& dir) {
    return PathTextOf(dir.Path().string()) + "\\";
}
}  // namespace

ScriptedApp::ScriptedApp() : App(Desk, ProgramFolderText(ProgramDir) + "kelvane") {
    App.SetTitle("Kelvane");
}

// The forms go first, while the desktop can still answer what their destruction asks.
ScriptedApp::~ScriptedApp() {
    App.DestroyForms();
}

std::string ScriptedApp::ProgramFolder() const {
    return ProgramFolderText(ProgramDir);
}
