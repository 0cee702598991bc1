// What the monkey holds the game to after every display frame: whole, non-negative coins; unlock flags
// that never close again; a host frame from the table; at most one minigame on a screen; a progress
// store on disk that always loads back to the progress last saved. Kept apart from the event player so
// that tests can break the game on purpose and see each check fire.
#pragma once
#include <optional>
#include <string>
#include <vector>

class ScreenHost;

class MonkeyChecks {
public:
    // dataDir: the folder whose progress store the game writes.
    explicit MonkeyChecks(std::string dataDir);

    // Call before each start of the game on the folder (the first and every restart): the host built
    // next must load what the store holds now.
    void sessionStarting();

    // Call after every display frame, from the splash on; the first broken check, or nothing. Each
    // message starts with the check's name: "coins:", "unlock:", "host:", "minigames:" or "store:".
    std::optional<std::string> afterFrame();

    // The progress the checks compare.
    struct Snapshot {
        double coins = 0, score = 0;
        std::vector<double> levels, items;
        bool operator==(const Snapshot&) const = default;
    };

private:
    std::optional<std::string> checkLoaded(const Snapshot& now) const;
    std::optional<std::string> checkProgress(const Snapshot& now) const;
    std::optional<std::string> checkScreens(const ScreenHost& host) const;
    std::optional<std::string> checkStore(const Snapshot& now, bool changed, bool firstFrame);
    // The progress keys of the store file as a fresh open reads them; nothing when none was ever saved.
    // Sets *broken when the file cannot be read back or holds some keys only, or keys of the wrong kind.
    std::optional<Snapshot> stored(std::string* broken) const;

    std::string dataDir_;
    bool starting_ = true;           // no host seen since sessionStarting
    std::optional<Snapshot> last_;   // the host's progress after the previous frame, across restarts
    std::optional<Snapshot> saved_;  // the progress last found on disk
    long framesSinceRead_ = 0;
};

// "coins 20, score 0, recipes open 1 2, items open 3 17": the progress in one line, for messages.
std::string describe(const MonkeyChecks::Snapshot& p);
