#pragma once
// Start-up as the program does it (the application object on the Qt desktop, the main window and
// the two dialogs) up to the moment the main window is first drawn, and the figures that the
// benchmark's main takes before anything else runs.

#include <string>

class TApplication;

namespace bench {

// Creates the three forms as start-up does and lets Qt run until the main window has been
// painted. Returns the milliseconds this took, or a negative number when the window never came.
double OpenMainWindow(TApplication& app);

// The first start of this process: QApplication made, then OpenMainWindow.
struct ColdStart {
    double qapplicationMs = -1;  // making the QApplication
    double windowMs = -1;        // the desktop, the application object and OpenMainWindow
};
ColdStart& TheColdStart();

// The child process of the peak-memory measurement: the program's window on the Qt desktop loads
// the project at projectPath (a path text); prints "nodes=<count> peak_kB=<VmHWM>". Returns the
// process's exit code.
int PeakMemoryChild(const std::string& projectPath);

// The settings file of a person who used the program before: the game of the registry chosen.
inline constexpr const char* LastGameSettings =
    "[Settings]\r\nLastAppName=Unreal Tournament\r\nLastAppPath=C:\\Game\r\n";

// The option that starts the child.
inline constexpr const char* PeakMemoryOption = "--kelvane-peak-memory=";

}  // namespace bench
