#include "project/Project.h"

#include "components/TApplication.h"
#include "components/TCheckBox.h"
#include "components/TEdit.h"
#include "components/TRadioGroup.h"
#include "system/Ansi.h"
#include "system/Files.h"
#include "system/Process.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// The build that Finish starts: the description files, the game's manifests set aside, the UCC
// run, the clean-up, the manifests put back.
//
// `ucc master` deletes every System\Manifest.* before it writes the package's own manifests, so
// every manifest of the game stands aside under a backup name that does not match Manifest.*
// while UCC runs. A backup is the only copy of its manifest until it is moved back, so the build
// never deletes one: a backup that an earlier build could not move back is put back (or kept
// under a name of its own) before this build makes its own.

namespace {

const std::string kManifestIni = "Manifest.ini";
const std::string kManifestInt = "Manifest.int";

void Warn(const std::string& text) {
    Application->MessageBox(text, "Warning", MB_OK);
}

// One manifest of the game and where it stands during the run.
struct Manifest {
    std::string Name;    // as the game spells it, without folder
    std::string Backup;  // "Manifest.det" -> "Manifest_det.kvb"
    bool Saved = false;  // this run moved it to its backup
};

std::string BackupNameOf(const std::string& manifest) {
    // "Manifest." is nine characters; the rest is the extension.
    return "Manifest_" + manifest.substr(9) + ".kvb";
}

std::string ManifestNameOf(const std::string& backup) {
    // "Manifest_" in front, ".kvb" behind.
    return "Manifest." + backup.substr(9, backup.size() - 9 - 4);
}

bool IsFile(const TSearchRec& entry) {
    return (entry.Attr & faDirectory) == 0;
}

// The warning when a manifest cannot be moved to its backup. The texts of Manifest.ini and
// Manifest.int are the program's own of old, the lower-case "process" included.
std::string BackupFailureText(const std::string& name, RenameResult result) {
    const std::string head = "Failed to back up '" + name + "': ";
    if (result == RenameResult::NewNameExists)
        return head + "Access denied.";
    if (AnsiSameText(name, kManifestInt))
        return head + "process aborted.";
    return head + "Process aborted.";
}

// Puts back every backup that an earlier build left in the System folder. When the game has that
// manifest again, the old backup moves to a name that no build touches and the user is told.
// False (after a warning) when a backup can be neither put back nor kept: the build must stop
// before it makes backups of its own.
bool RecoverLeftoverBackups(const std::string& system) {
    for (const TSearchRec& entry : FindFiles(system + "Manifest_*.kvb")) {
        if (!IsFile(entry))
            continue;
        const std::string backup = entry.Name;
        const std::string manifest = ManifestNameOf(backup);
        const bool manifestThere = FileExists(system + manifest);
        if (!manifestThere) {
            const RenameResult back = RenameFile(system + backup, system + manifest);
            if (back == RenameResult::Ok || back == RenameResult::NotFound)
                continue;
        }
        // Kept beside it under "Manifest_ini.kvb.1" (or the next free number): a name that neither
        // UCC nor a later build touches.
        std::string keptName;
        RenameResult result = RenameResult::Other;
        for (int n = 1; n < 1000; ++n) {
            keptName = backup + "." + IntToStr(n);
            result = RenameFile(system + backup, system + keptName);
            if (result != RenameResult::NewNameExists)
                break;
        }
        if (result == RenameResult::NotFound)
            continue;
        const std::string left = "An earlier build left '" + backup + "', its backup of the game's '" +
                                 manifest + "', in " + system;
        if (result != RenameResult::Ok) {
            Warn(
                left +
                ", and it can be neither put back nor kept under another name. It may be the only copy of '" +
                manifest + "', so the build stops here: put it back by hand, then click Finish again.");
            return false;
        }
        if (manifestThere)
            Warn(left + ", and '" + manifest + "' is there again. The old backup is kept as '" + keptName +
                 "' so that it is not lost: compare the two files and keep the game's own.");
        else
            Warn(left + ", and it could not be put back. It is kept as '" + keptName +
                 "' so that it is not lost: put it back as '" + manifest + "' by hand.");
    }
    return true;
}

// The game's manifests: Manifest.ini and Manifest.int first, then every other Manifest.* file
// of the System folder in name order (localized games have Manifest.det, Manifest.est, ...).
std::vector<Manifest> GameManifests(const std::string& system) {
    std::vector<Manifest> manifests = {{kManifestIni, "Manifest_ini.kvb"},
                                       {kManifestInt, "Manifest_int.kvb"}};
    std::vector<std::string> others;
    for (const TSearchRec& entry : FindFiles(system + "Manifest.*")) {
        if (!IsFile(entry))
            continue;
        // The game's own spelling is what goes back.
        if (AnsiSameText(entry.Name, kManifestIni))
            manifests[0].Name = entry.Name;
        else if (AnsiSameText(entry.Name, kManifestInt))
            manifests[1].Name = entry.Name;
        else
            others.push_back(entry.Name);
    }
    std::sort(others.begin(), others.end());
    for (const std::string& name : others)
        manifests.push_back({name, BackupNameOf(name)});
    return manifests;
}

void PutBack(const std::string& system, const std::vector<Manifest>& manifests) {
    for (const Manifest& m : manifests) {
        // A backup that cannot move back stays under its name; the next build puts it back.
        if (m.Saved)
            RenameFile(system + m.Backup, system + m.Name);
    }
}

// Runs UCC on the description and returns what went wrong, or "" when it wrote the package.
std::string RunUcc(const std::string& system, const std::string& base, const std::string& archive) {
    const std::string package = system + archive;
    const std::int64_t before = Files().FileTime(package);
    // Started by its full path; the current folder is the program's own.
    const ProcessResult run = RunProgramAndWait(system + "ucc.exe", "ucc.exe master \"" + base + "\"");
    const std::string log = " UCC's report is in " + system + "UCC.log.";
    if (!run.Started)
        return "UCC could not be started, so the package was not built: " + run.Error + ".";
    if (run.ExitCode != 0)
        return "UCC ended with exit code " + IntToStr(run.ExitCode) +
               ", so the package may not have been built." + log;
    const std::int64_t after = Files().FileTime(package);
    if (after < 0 || after == before)
        return "UCC ended without writing the package " + package + "." + log;
    return "";
}

}  // namespace

void TProject::CreateUmodFile() {
    // The game path as typed: a trailing backslash gives two in a row, which every layer accepts.
    const std::string system = UnrealAppPath->Text() + "\\System\\";
    const std::string base = StripInvalidFileChars(ProductNameEdit->Text()) + "MOD";
    const std::string archive = StripInvalidFileChars(umodNameEdit->Text());

    // With an empty Archive= UCC writes a directory image and deletes the files of System.
    if (archive.empty()) {
        Warn(
            "The archive name is empty once the characters that a file name cannot hold are removed. "
            "Enter the name of the package on page 6, then click Finish again.");
        return;
    }
    // UCC reads its command line for settings such as INI= and LOG=; a base name with "=" in it
    // would be taken for one.
    if (base.find('=') != std::string::npos) {
        Warn("UCC cannot build from the name '" + base +
             "': it would read the '=' in it as one of its own settings. Remove the '=' from the product "
             "name on page 5, then click Finish again.");
        return;
    }

    CompleteMODInfo();
    CreateINI(system);
    CreateINT(system);

    if (!RecoverLeftoverBackups(system))
        return;

    std::vector<Manifest> manifests = GameManifests(system);
    for (Manifest& m : manifests) {
        const RenameResult result = RenameFile(system + m.Name, system + m.Backup);
        if (result == RenameResult::Ok) {
            m.Saved = true;
        } else if (result != RenameResult::NotFound) {
            Warn(BackupFailureText(m.Name, result));
            PutBack(system, manifests);
            return;
        }
    }

    std::string uccProblem;
    if (RadioGroup->ItemIndex() == 0)
        uccProblem = RunUcc(system, base, archive);

    if (CheckBox->Checked()) {
        DeleteFile(system + base + ".ini");
        DeleteFile(system + base + ".int");
    }

    // The game's manifests are at their backups now: whatever carries a manifest name came with
    // the run.
    DeleteFile(system + kManifestIni);
    DeleteFile(system + kManifestInt);
    for (const TSearchRec& entry : FindFiles(system + "Manifest.*")) {
        if (IsFile(entry))
            DeleteFile(system + entry.Name);
    }
    PutBack(system, manifests);

    // Told once the game's manifests are back, so nothing stands aside while the box waits.
    if (!uccProblem.empty())
        Warn(uccProblem);

    if (Application->MessageBox("Create another umod file?", "Question", MB_YESNO | MB_ICONQUESTION) == IDNO)
        CloseMainWindow();
    else
        ResetBtnClick(nullptr);
}
