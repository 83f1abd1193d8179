#pragma once
// The fixture of every test that needs the application object: a fresh temporary folder as the
// program's folder (settings, presets and "mod info" land there, never in the home folder), the
// scripted desktop, and the application titled "Kelvane" whose program file is
// <folder>\kelvane. The global Application is set for the test's life and cleared after it.
// Form tests derive from it.

#include <gtest/gtest.h>

#include <string>

#include "components/TApplication.h"
#include "support/ScriptedDesktop.h"
#include "support/TempDir.h"

class ScriptedApp : public ::testing::Test {
  protected:
    ScriptedApp();
    ~ScriptedApp() override;
    // Destroys the forms while the derived fixture's members still exist (the forms' destruction
    // handlers may use them and the desktop), then checks that every expected call came.
    // A derived fixture that overrides it calls it at its end.
    void TearDown() override;

    // The program folder as a path text, with its trailing backslash (what GetProgramFolder gives).
    std::string ProgramFolder() const;

    TempDir ProgramDir;
    ScriptedDesktop Desk;
    TApplication App;
};
