/*
 * Sets up the files the main window finds at start-up and creates or destroys the window through
 * the application object. Game files, registry and settings must be written before
 * CreateMainWindow if start-up is to see them.
 */
#include "support/MainWindowFixture.h"

#include <filesystem>

#include "system/Paths.h"

MainWindowFixture::MainWindowFixture() {
    AddGameFile("System\\ucc.exe", "MZ");
}

std::string MainWindowFixture::AddGameFile(const std::string& relative, const std::string& bytes) {
    std::string host = relative;
    // Only the host path gets forward slashes; the returned text keeps the caller's spelling.
    // "System\Core.u" is written to drive_c/Game/System/Core.u and returned as
    // "C:\Game\System\Core.u".
    for (char& c : host)
        if (c == '\\')
            c = '/';
    Prefix.WriteOnC("Game/" + host, bytes);
    return std::string(GamePath) + "\\" + relative;
}

std::string MainWindowFixture::AddFolderOnC(const std::string& relative) {
    std::string host = relative;
    for (char& c : host)
        if (c == '\\')
            c = '/';
    std::filesystem::create_directories(Prefix.DriveC() / host);
    return "C:\\" + relative;
}

void MainWindowFixture::InstallGames(const std::vector<std::pair<std::string, std::string>>& games) {
    // Starts from a fresh registry, so the text holds the games of this call alone.
    SystemReg registry;
    for (const auto& [name, folder] : games)
        registry.InstalledApp(name, folder);
    WriteRegistry(registry);
}

void MainWindowFixture::WriteRegistry(const SystemReg& registry) {
    Prefix.Write("system.reg", registry.Text());
}

void MainWindowFixture::WriteSettings(const std::string& text) {
    ProgramDir.Write("Kelvane.ini", text);
}

std::string MainWindowFixture::ReadSettings() const {
    return ProgramDir.Read("Kelvane.ini");
}

TMainForm& MainWindowFixture::CreateMainWindow() {
    App.CreateForm(MainForm);
    return *MainForm;
}

TMainForm& MainWindowFixture::CreateMainWindow(const std::string& settings) {
    WriteSettings(settings);
    return CreateMainWindow();
}

void MainWindowFixture::EndProgram() {
    App.DestroyForms();
    // The form is gone by now; the global must not keep pointing at it.
    MainForm = nullptr;
}
