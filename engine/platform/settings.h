#pragma once
// Stored settings: a persistent key-value store of ints and floats on SQLite.
// Reads come from an in-memory copy loaded at open, so they are cheap enough for every frame;
// writes land in that copy at once and reach the disk at the end of the frame, all of a frame's
// writes in one transaction. Main thread only.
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
    // How long a commit or an open waits for another process holding the store.
    static constexpr std::chrono::milliseconds kDefaultBusyTimeout{5000};

    // Opens (creating if needed) the store file. A file that is not a database or fails its
    // integrity check is renamed aside to "<name>.corrupt-<UTC time>" (its -wal and -shm too),
    // one error line names it, and a fresh store is used. Never returns null: if even a fresh
    // file cannot be opened, an error is logged and the store lives in memory only.
    static std::unique_ptr<Settings> Open(const std::filesystem::path& file);
    static std::unique_ptr<Settings> Open(const std::filesystem::path& file,
                                          std::chrono::milliseconds busyTimeout);
    static std::unique_ptr<Settings> InMemory();

    ~Settings();  // commits what is pending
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
    // nothing was written. A failure logs one error line and keeps the writes for the next commit.
    void Commit();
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

    Settings() = default;
    const Value* Find(std::string_view key) const;
    void Write(std::string_view key, const Value& value);

    std::filesystem::path file_;
    DatabasePtr database_;
    Map values_;
    // Map nodes never move or go away, so the frame's dirty entries are kept by address; the
    // vector keeps its capacity so steady-state frames do not allocate.
    std::vector<Map::value_type*> pending_;
};

}  // namespace engine
