#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <QApplication>

// The Qt tests run on Qt's offscreen platform, so no display is needed. Qt's own settings (the
// file dialogs keep their places and history there) go to a private folder, not the home's.
int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::string config = (std::filesystem::temp_directory_path() / "kelvane-qt-config-XXXXXX").string();
    const bool privateConfig = mkdtemp(config.data()) != nullptr;
    if (privateConfig)
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    int result = 0;
    {
        QApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    if (privateConfig) {
        std::error_code ec;
        std::filesystem::remove_all(config, ec);
    }
    return result;
}
