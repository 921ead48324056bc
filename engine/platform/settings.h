#pragma once
// Stored settings: a persistent key-value store of ints and floats on SQLite.
// Reads come from an in-memory copy loaded at open, so they are cheap enough for every frame;
// writes land in that copy at once and reach the disk at the end of the frame, all of a frame's
// writes in one transaction. A frame never waits long on the file: a commit that cannot get it
// keeps its writes in memory and is retried at the next frame. Main thread only.
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/data_dir.h"

namespace engine {

enum class SettingType { Int, Float };

struct SettingEntry {
    std::string key;
    SettingType type;
    int intValue;
    float floatValue;
};

class Settings {
public:
    // How long a frame's commit waits for another connection holding the store before it defers.
    static constexpr std::chrono::milliseconds kFrameWait{2};
    // How long opening, and the last commit before the store closes, wait for it.
    static constexpr std::chrono::milliseconds kQuitWait{5000};

    // Opens (creating if needed) the store file. A file that is not a database, fails its
    // integrity check or holds tables other than ours is renamed aside to
    // "<name>.corrupt-<UTC time>" (its -wal and -shm too), one error line names it, and a fresh
    // store is used. Never returns null: if even a fresh file cannot be opened, an error is logged
    // and the store lives in memory only.
    static std::unique_ptr<Settings> Open(const std::filesystem::path& file);
    static std::unique_ptr<Settings> Open(const std::filesystem::path& file,
                                          std::chrono::milliseconds quitWait);
    static std::unique_ptr<Settings> InMemory();

    ~Settings();  // CommitBeforeClosing()
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // A key stored with the other type reads as absent.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    bool HasKey(std::string_view key) const;

    // Writing the exact value and type a key already holds is not a write.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);

    // End of frame: every write since the last commit goes to disk in one transaction. No-op when
    // nothing was written. A commit that fails keeps the writes for the next one. Trouble is logged
    // when it starts (a warning while another connection holds the store, an error for any other
    // failure) and once when a commit goes through again, with the count of commits in between.
    void Commit();
    // The last commit: waits up to the quit wait for the store, and if the writes still cannot be
    // saved, one error line says how many keys are lost.
    void CommitBeforeClosing();
    bool HasPendingWrites() const { return !pending_.empty(); }

    std::vector<SettingEntry> All() const;                       // sorted by key (bytewise)
    const std::filesystem::path& file() const { return file_; }  // empty when in memory

private:
    struct Value {
        SettingType type = SettingType::Int;
        int intValue = 0;
        float floatValue = 0;
        bool pending = false;
    };
    using Map = std::map<std::string, Value, std::less<>>;

    struct Database;  // the SQLite connection and its prepared statements
    struct DatabaseDeleter {
        void operator()(Database* database) const;
    };
    using DatabasePtr = std::unique_ptr<Database, DatabaseDeleter>;

    // Why commits are not reaching the disk, if they are not.
    enum class Trouble { None, Busy, Failing };

    Settings() = default;
    const Value* Find(std::string_view key) const;
    void Write(std::string_view key, const Value& value);
    bool TryCommit(bool closing);

    std::filesystem::path file_;
    DatabasePtr database_;
    std::chrono::milliseconds quitWait_ = kQuitWait;
    Trouble trouble_ = Trouble::None;
    int unsavedCommits_ = 0;  // commits deferred or failed since the trouble began
    Map values_;
    // Map nodes never move or go away, so the frame's dirty entries are kept by address; the
    // vector keeps its capacity so steady-state frames do not allocate.
    std::vector<Map::value_type*> pending_;
};

}  // namespace engine
