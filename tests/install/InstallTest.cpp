/*
 * Tests the game as a player receives it: installed under a prefix, copied without its data, and
 * packed as a Debian package. Each test works in its own temporary folder and runs real commands
 * through the shell (cmake, cpack, dpkg-deb or the game itself), keeping their output in files
 * there to check or to print on failure. PlayFrom starts a given binary, feeds it automation
 * commands and returns its answers, so the first two tests differ only in what lies beside that
 * binary.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/Subprocess.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

// A folder of its own outside the build folder (a game inside it may read the source tree's
// data, which would hide a game that cannot find its own), removed when done.
struct Fresh {
    // The process id keeps test processes running at the same time apart, and clearing first
    // removes what an earlier run with the same id may have left.
    explicit Fresh(const std::string& name)
        : path(fs::temp_directory_path() / ("fellwood-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    // Uses the overload that fills an error code, since an exception leaving a destructor would
    // end the program.
    ~Fresh() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    // A copy would delete the folder on its own destruction while the first is still using it.
    Fresh(const Fresh&) = delete;
    Fresh& operator=(const Fresh&) = delete;
    fs::path path;
};

// A file that cannot be opened reads as an empty string, so its absence shows up in the caller's
// checks.
std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Single quotes keep spaces and other special characters from the shell; the path itself must
// contain no single quote.
std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// Runs a few automation commands through `binary`, started headless from `folder`; its answers.
std::vector<std::string> PlayFrom(const fs::path& folder, const fs::path& binary, int& exitCode, std::string& errors) {
    // The `cd` comes first, so save.db and both output files land in `folder`, and a relative
    // `binary` would be looked up from there. A pipeline reports the status of its last command,
    // so the exit code is the game's and not printf's. The dummy audio driver removes the need for
    // a sound device.
    const std::string command = "cd " + Quoted(folder) + " && printf 'advance 2\\nstate\\nquit\\n' | SDL_AUDIODRIVER=dummy " +
                                Quoted(binary) + " --headless --seed 3 --save save.db >answers.txt 2>errors.txt";
    exitCode = test::Shell(command);
    errors = Read(folder / "errors.txt");
    std::vector<std::string> lines;
    std::istringstream answers(Read(folder / "answers.txt"));
    for (std::string line; std::getline(answers, line);) lines.push_back(line);
    return lines;
}

TEST(Install, TheInstalledGameFindsItsDataBesideItselfFromAnyFolder) {
    const Fresh prefixFolder("install-prefix");
    const fs::path prefix = prefixFolder.path / "usr";
    // The log goes beside the prefix, because `usr` does not exist until the install creates it
    // and the shell opens the log before cmake starts.
    ASSERT_EQ(test::Shell(std::string(FELLWOOD_CMAKE) + " --install " + Quoted(FELLWOOD_OUTPUT_DIR) + " --prefix " +
                          Quoted(prefix) + " >" + Quoted(prefix.parent_path() / "install.log")),
              0)
        << Read(prefix.parent_path() / "install.log");
    for (const char* file : {"bin/fellwood", "share/fellwood/scene.json", "share/fellwood/art/btn_attack.svg",
                             "share/fellwood/sounds", "share/fellwood/translations/Japanese_Texts.txt",
                             "share/applications/fellwood.desktop", "share/icons/hicolor/scalable/apps/fellwood.svg"})
        EXPECT_TRUE(fs::exists(prefix / file)) << file;
    const std::string entry = Read(prefix / "share/applications/fellwood.desktop");
    // The newlines on both sides match the whole line, so a command with a path or arguments would
    // not pass.
    EXPECT_NE(entry.find("\nExec=fellwood\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=fellwood\n"), std::string::npos) << entry;

    // Started from a folder of its own, far from the source tree and the build.
    const Fresh elsewhereFolder("install-elsewhere");
    const fs::path& elsewhere = elsewhereFolder.path;
    int exitCode = -1;
    std::string errors;
    const auto answers = PlayFrom(elsewhere, prefix / "bin/fellwood", exitCode, errors);
    ASSERT_EQ(exitCode, 0) << errors;
    // One answer for each of the three commands; the state is the second, and the count must hold
    // before it is indexed.
    ASSERT_EQ(answers.size(), 3u) << errors;
    const auto state = nlohmann::json::parse(answers[1]);
    EXPECT_EQ(state["hero"]["level"], 1);
    EXPECT_EQ(state["location"], "Summer");
    EXPECT_TRUE(fs::exists(elsewhere / "save.db"));
}

TEST(Install, AGameCopiedAwayFromItsDataSaysWhereItLookedAndStops) {
    const Fresh copied("copied-game");
    // The game gets a `bin` folder of its own because it looks for its data in `../share/fellwood`
    // from there, a path that stays inside the temporary folder and is empty.
    const fs::path bin = copied.path / "bin";
    fs::create_directories(bin);
    fs::copy_file(FELLWOOD_BINARY, bin / "fellwood");
    int exitCode = -1;
    std::string errors;
    const auto answers = PlayFrom(bin.parent_path(), bin / "fellwood", exitCode, errors);
    EXPECT_EQ(exitCode, 1);
    // The complaint belongs on the error stream; the answers stay free of it.
    EXPECT_TRUE(answers.empty());
    EXPECT_NE(errors.find((bin.parent_path() / "share/fellwood").string()), std::string::npos) << errors;
    EXPECT_NE(errors.find("--data"), std::string::npos) << errors;
    // PlayFrom does pass a save file, so its absence shows the game stopped before opening it.
    EXPECT_FALSE(fs::exists(bin.parent_path() / "save.db")) << "nothing is written before the data is found";
}

TEST(Install, TheDebianPackageDependsOnTheLibrariesTheGameLinksAndHoldsItsFiles) {
    const Fresh outFolder("package");
    const fs::path& out = outFolder.path;
    ASSERT_EQ(test::Shell("cd " + Quoted(out) + " && " + FELLWOOD_CPACK + " -G DEB --config " +
                          Quoted(fs::path(FELLWOOD_OUTPUT_DIR) / "CPackConfig.cmake") + " -B " + Quoted(out) +
                          " >cpack.log 2>&1"),
              0)
        << Read(out / "cpack.log");
    fs::path deb;
    // The package's name depends on how it was built, so it is found by its extension.
    for (const auto& e : fs::directory_iterator(out))
        if (e.path().extension() == ".deb") deb = e.path();
    ASSERT_FALSE(deb.empty()) << Read(out / "cpack.log");

    ASSERT_EQ(test::Shell("dpkg-deb -f " + Quoted(deb) + " Depends >" + Quoted(out / "depends.txt")), 0);
    const std::string depends = Read(out / "depends.txt");
    // Names are searched for as plain text, so version limits after them do not matter. The two
    // font packages are not linked and have to be listed as well.
    for (const char* package : {"libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libsdl2-image-2.0-0", "libsdl2-mixer-2.0-0",
                                "libsqlite3-0", "libunibreak1", "zlib1g", "libstdc++6", "libc6", "fonts-dejavu-core", "fonts-noto-cjk"})
        EXPECT_NE(depends.find(package), std::string::npos) << package << " is not in: " << depends;

    ASSERT_EQ(test::Shell("dpkg-deb -c " + Quoted(deb) + " >" + Quoted(out / "files.txt")), 0);
    const std::string files = Read(out / "files.txt");
    // The listing ends each line with the path, so the added newline keeps a longer name from
    // matching.
    for (const char* file : {"./usr/bin/fellwood", "./usr/share/fellwood/scene.json",
                             "./usr/share/fellwood/translations/Korean_Items.txt", "./usr/share/applications/fellwood.desktop",
                             "./usr/share/icons/hicolor/scalable/apps/fellwood.svg"})
        EXPECT_NE(files.find(std::string(file) + "\n"), std::string::npos) << file;
    EXPECT_EQ(files.find("README"), std::string::npos) << "the art's notes stay in the source tree";
}

}  // namespace
}  // namespace fw
