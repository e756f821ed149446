/*
 * Writes a small folder tree under the system's temporary folder and reads it back through two
 * loaders. FileTextResources takes paths relative to its root, and ResourceTextFiles sits on top
 * of it and takes the game's key names. Both answer nullopt for a file that is missing or outside
 * the root.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/TextResources.h"

namespace fw {
namespace {

TEST(FileTextResources, ReadsInsideTheDataFolderOnly) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / "fellwood-text-resources";
    fs::remove_all(root);
    fs::create_directories(root / "translations");
    std::ofstream(root / "translations" / "en_Texts.txt") << "Play\nSettings\n";
    // This file really exists beside the root, so a nullopt for it shows a refusal and not merely
    // a missing file.
    std::ofstream(root.parent_path() / "fellwood-outside.txt") << "secret";

    FileTextResources files(root);
    EXPECT_EQ(files.Load("translations/en_Texts.txt"), "Play\nSettings\n");
    for (const char* refused : {"", "translations/missing.txt", "../fellwood-outside.txt",
                                "translations/../../fellwood-outside.txt"})
        EXPECT_EQ(files.Load(refused), std::nullopt) << refused;
    // Joining an absolute path to a root with std::filesystem drops the root, so this form needs
    // its own check.
    EXPECT_EQ(files.Load((root.parent_path() / "fellwood-outside.txt").string()), std::nullopt);

    // The game names a key file "Translations/en_Texts"; the file on disk is translations/en_Texts.txt.
    ResourceTextFiles resources(files);
    EXPECT_EQ(resources.Load("Translations/en_Texts"), "Play\nSettings\n");
    for (const char* refused : {"Translations/missing", "Translations/../../fellwood-outside",
                                "../fellwood-outside", "Translations/.."})
        EXPECT_EQ(resources.Load(refused), std::nullopt) << refused;
    fs::remove_all(root);
    fs::remove(root.parent_path() / "fellwood-outside.txt");
}

}  // namespace
}  // namespace fw
