/*
 * Keeps typed settings in memory and saves the changed ones to a SQLite file. Opening checks the
 * file, loads every readable row into a map and from then on reads are answered from that map
 * alone. A write changes the map and queues the entry; a commit saves the whole queue in one
 * transaction and empties it only on success, so a failed commit is retried by the next one. A
 * damaged file is moved aside and replaced, and if no store can be opened the object goes on
 * working in memory.
 */
#include "engine/platform/settings.h"

#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace engine {
namespace {

// Stored in the `type` column; numbers, not names, so the file stays valid if enums are renamed.
constexpr int kStoredInt = 0;
constexpr int kStoredFloat = 1;

// SQLite keeps a table's creating statement as written (less "IF NOT EXISTS"), so a store of ours
// holds exactly this text in its schema.
constexpr std::string_view kCreateTable =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";

// The distinction decides the file's fate: Damaged gets it moved aside and replaced, while Failed,
// such as a locked file or a refused open, leaves it where it is.
enum class OpenStatus { Ok, Damaged, Failed };

struct OpenOutcome {
    OpenStatus status = OpenStatus::Ok;
    std::string reason;
};

bool IsBusyCode(int code) {
    // Extended result codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517,
    // and 517 & 0xff is 5, SQLITE_BUSY.
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool IsDamageCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Call this before anything else runs on db, since sqlite3_errmsg describes the most recent call.
// Pass layoutStage as true only after the integrity check has passed.
OpenOutcome Failure(sqlite3* db, int code, bool layoutStage) {
    OpenOutcome outcome;
    // Once the file has proven to be an intact database, a plain SQL error from our own
    // statements means the tables are not laid out as a settings store.
    const bool damaged = IsDamageCode(code) || (layoutStage && (code & 0xff) == SQLITE_ERROR);
    outcome.status = damaged ? OpenStatus::Damaged : OpenStatus::Failed;
    outcome.reason = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return outcome;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    // Yields 16 characters, well within the buffer, and no colons, so the stamp can be part of a
    // file name.
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

// Moves a damaged store and its companions out of the way; nothing is deleted, so the player's
// data can still be recovered by hand.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file,
                                              std::string& error) {
    const std::filesystem::path base = WithSuffix(file, ".corrupt-" + UtcStamp());
    std::filesystem::path aside = base;
    std::error_code code;
    // Guards against replacing an earlier set-aside file with the same stamp, as rename would do
    // on POSIX. Suffixes are added to base and not to the last try, so they run "-2", "-3" and not
    // "-2-3".
    for (int attempt = 2; std::filesystem::exists(aside, code); ++attempt) {
        aside = WithSuffix(base, "-" + std::to_string(attempt));
    }

    std::filesystem::rename(file, aside, code);
    if (code) {
        error = code.message();
        return std::nullopt;
    }
    // A leftover journal beside the fresh file would be replayed into it, so these must go too.
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
        const std::filesystem::path from = WithSuffix(file, companion);
        if (!std::filesystem::exists(from, code)) continue;
        // The companion takes the new main name plus its own suffix, so SQLite still finds the
        // set-aside files as one matching set.
        std::filesystem::rename(from, WithSuffix(aside, companion), code);
        if (code) {
            error = "could not move '" + from.string() + "': " + code.message();
            return std::nullopt;
        }
    }
    return aside;
}

}  // namespace

// Owns the connection and the four statements used for saving. Open has to succeed before Load or
// Save is called; after a failed Open the destructor still cleans up whatever was created.
struct Settings::Database {
    sqlite3* db = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;

    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    ~Database() {
        // Statements go before the connection, because sqlite3_close_v2 would otherwise keep it
        // alive until the last one is finalized. Null pointers from a partly failed Open are
        // harmless to both calls.
        for (sqlite3_stmt* statement : {begin, upsert, commit, rollback}) {
            sqlite3_finalize(statement);
        }
        // The last connection to close checkpoints the WAL back into the main file.
        sqlite3_close_v2(db);
    }

    int Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

    int Prepare(const char* sql, sqlite3_stmt** statement) {
        // The persistent flag tells SQLite that the statement will be kept and reused for a long
        // time.
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
    }

    // Runs a statement that returns no rows and leaves it ready for the next use.
    static int Run(sqlite3_stmt* statement) {
        const int code = sqlite3_step(statement);
        // Without the reset, binding new values for the next entry would be refused.
        sqlite3_reset(statement);
        return code == SQLITE_DONE ? SQLITE_OK : code;
    }

    // Works in a fixed order: integrity first, so that a damaged file is found before its journal
    // mode is changed; then the journal settings; then the layout; and last the statements, which
    // can be prepared only once the table exists.
    OpenOutcome Open(const std::filesystem::path& file, std::chrono::milliseconds busyTimeout) {
        // SQLite reads the file lazily, so a file that is no database usually opens without error
        // here and is found by the integrity check.
        int code =
            sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (code != SQLITE_OK) return Failure(db, code, false);
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, static_cast<int>(busyTimeout.count()));

        if (OpenOutcome outcome = CheckIntegrity(); outcome.status != OpenStatus::Ok) {
            return outcome;
        }
        if ((code = EnterWal()) != SQLITE_OK) return Failure(db, code, false);
        // FULL makes SQLite sync the write-ahead log at each commit, so a committed change
        // survives a power loss.
        if ((code = Exec("PRAGMA synchronous=FULL")) != SQLITE_OK) return Failure(db, code, false);
        if (OpenOutcome outcome = CheckLayout(); outcome.status != OpenStatus::Ok) {
            return outcome;
        }

        // IMMEDIATE takes the write lock at the start, so a competing writer shows up at BEGIN,
        // before any row has been written.
        if ((code = Prepare("BEGIN IMMEDIATE", &begin)) != SQLITE_OK ||
            (code = Prepare("INSERT OR REPLACE INTO settings(key, type, value) VALUES(?1, ?2, ?3)",
                            &upsert)) != SQLITE_OK ||
            (code = Prepare("COMMIT", &commit)) != SQLITE_OK ||
            (code = Prepare("ROLLBACK", &rollback)) != SQLITE_OK) {
            return Failure(db, code, true);
        }
        return {};
    }

    OpenOutcome CheckIntegrity() {
        sqlite3_stmt* check = nullptr;
        int code = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
        if (code == SQLITE_OK) code = sqlite3_step(check);
        OpenOutcome outcome;
        // A sound database returns the single row "ok"; otherwise the first row describes a
        // problem. Getting no row means that the check itself failed, for instance on a lock, and
        // Failure decides whether that counts as damage.
        if (code == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            const std::string_view verdict = text != nullptr ? text : "";
            if (verdict != "ok") {
                outcome.status = OpenStatus::Damaged;
                outcome.reason = "integrity check: " + std::string(verdict);
            }
        } else {
            outcome = Failure(db, code, false);
        }
        sqlite3_finalize(check);
        return outcome;
    }

    // Our schema is the settings table and nothing else. Any other column, key, index or trigger
    // would make saving fail or go astray, so such a store is treated like a damaged one. An
    // empty database gets the table.
    OpenOutcome CheckLayout() {
        sqlite3_stmt* select = nullptr;
        // SQLite's own objects (the key's index, statistics) are named "sqlite_...".
        int code = sqlite3_prepare_v2(db,
                                      "SELECT type, name, sql FROM sqlite_master "
                                      "WHERE substr(name, 1, 7) <> 'sqlite_' ORDER BY rowid",
                                      -1, &select, nullptr);
        OpenOutcome outcome;
        bool haveTable = false;
        // A row sets code to SQLITE_ROW, so the end of the body puts it back to SQLITE_OK to let
        // the loop go on. After a normal end it holds SQLITE_DONE, and any other value is an error
        // handled below.
        while (code == SQLITE_OK && (code = sqlite3_step(select)) == SQLITE_ROW) {
            auto text = [&](int column) {
                const auto* value =
                    reinterpret_cast<const char*>(sqlite3_column_text(select, column));
                return std::string(value != nullptr ? value : "");
            };
            const std::string type = text(0), name = text(1), sql = text(2);
            // The text is compared exactly, so even a change of spacing in kCreateTable would make
            // existing stores count as foreign and be moved aside.
            if (type == "table" && name == "settings" && sql == kCreateTable) {
                haveTable = true;
            } else if (type == "table" && name == "settings") {
                outcome.reason = "its settings table is not ours: " + sql;
            } else if (outcome.reason.empty()) {
                outcome.reason = "it holds a " + type + " '" + name + "' that is not ours";
            }
            if (!outcome.reason.empty()) break;
            code = SQLITE_OK;
        }
        sqlite3_finalize(select);
        if (!outcome.reason.empty()) {
            outcome.status = OpenStatus::Damaged;
            return outcome;
        }
        if (code != SQLITE_DONE) return Failure(db, code, false);
        if (!haveTable && (code = Exec(std::string(kCreateTable).c_str())) != SQLITE_OK) {
            return Failure(db, code, true);
        }
        return {};
    }

    int EnterWal() {
        sqlite3_stmt* pragma = nullptr;
        int code = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &pragma, nullptr);
        if (code == SQLITE_OK) code = sqlite3_step(pragma);
        if (code == SQLITE_ROW) {
            const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(pragma, 0));
            // Some file systems cannot share the WAL index; the rollback journal is still safe.
            if (mode == nullptr || std::string_view(mode) != "wal") {
                LogWarning("Stored settings file '" + std::string(sqlite3_db_filename(db, "main")) +
                           "' cannot use a write-ahead log; using journal mode " +
                           (mode != nullptr ? mode : "unknown"));
            }
            code = SQLITE_OK;
        }
        sqlite3_finalize(pragma);
        return code;
    }

    // Fills values with every readable row. A row with an unknown type or an unsuitable value is
    // counted and skipped; it stays in the file until its key is saved again.
    OpenOutcome Load(Map& values) {
        sqlite3_stmt* select = nullptr;
        int code =
            sqlite3_prepare_v2(db, "SELECT key, type, value FROM settings", -1, &select, nullptr);
        if (code != SQLITE_OK) return Failure(db, code, true);
        int skipped = 0;
        while ((code = sqlite3_step(select)) == SQLITE_ROW) {
            // Reading the bytes with their length keeps a key that contains a zero byte whole. The
            // pointer can be null for an empty value, so it is replaced by "".
            const auto* keyText = static_cast<const char*>(sqlite3_column_blob(select, 0));
            std::string key(keyText != nullptr ? keyText : "",
                            static_cast<size_t>(sqlite3_column_bytes(select, 0)));
            Value value;
            if (!ReadValue(select, value)) {
                ++skipped;
                continue;
            }
            values.insert_or_assign(std::move(key), value);
        }
        sqlite3_finalize(select);
        if (code != SQLITE_DONE) return Failure(db, code, true);
        if (skipped > 0) {
            LogWarning("Stored settings file '" + std::string(sqlite3_db_filename(db, "main")) +
                       "' has " + std::to_string(skipped) + " unreadable entries; ignoring them");
        }
        return {};
    }

    static bool ReadValue(sqlite3_stmt* select, Value& value) {
        const int storedType = sqlite3_column_int(select, 1);
        const int columnType = sqlite3_column_type(select, 2);
        if (storedType == kStoredInt) {
            if (columnType != SQLITE_INTEGER) return false;
            const sqlite3_int64 number = sqlite3_column_int64(select, 2);
            // SQLite integers have 64 bits. 2147483648 is one above the largest 32-bit int, so
            // where int has 32 bits it is rejected here and not wrapped to a negative number.
            if (number < std::numeric_limits<int>::min() ||
                number > std::numeric_limits<int>::max()) {
                return false;
            }
            value.type = SettingType::Int;
            value.intValue = static_cast<int>(number);
            return true;
        }
        if (storedType == kStoredFloat) {
            value.type = SettingType::Float;
            if (columnType == SQLITE_NULL) {
                // SQLite turns a bound NaN into NULL.
                value.floatValue = std::numeric_limits<float>::quiet_NaN();
                return true;
            }
            // SQLite does not tie a cell to one type, so a whole number is accepted as well: 3
            // loads as 3.0f. Text and blobs are rejected.
            if (columnType != SQLITE_FLOAT && columnType != SQLITE_INTEGER) return false;
            value.floatValue = static_cast<float>(sqlite3_column_double(select, 2));
            return true;
        }
        return false;
    }

    struct SaveError {
        int code = SQLITE_OK;
        std::string message;
    };

    // All or nothing: on failure the transaction is rolled back and the error returned.
    std::optional<SaveError> Save(const std::vector<Map::value_type*>& pending) {
        // No rollback is needed on this path, because a failed BEGIN leaves no transaction open.
        if (const int code = Run(begin); code != SQLITE_OK) {
            return SaveError{code, sqlite3_errmsg(db)};
        }
        for (const Map::value_type* entry : pending) {
            const std::string& key = entry->first;
            const Value& value = entry->second;
            // SQLITE_STATIC makes SQLite use the key's bytes in place. They belong to the map
            // entry, which outlives the step, and the bindings are cleared afterwards so that no
            // pointer is kept.
            sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (value.type == SettingType::Int) {
                sqlite3_bind_int(upsert, 2, kStoredInt);
                sqlite3_bind_int(upsert, 3, value.intValue);
            } else {
                sqlite3_bind_int(upsert, 2, kStoredFloat);
                // Every float fits a double exactly, so narrowing it again in ReadValue gives back
                // the same number.
                sqlite3_bind_double(upsert, 3, value.floatValue);
            }
            const int code = Run(upsert);
            sqlite3_clear_bindings(upsert);
            if (code != SQLITE_OK) return Abandon(code);
        }
        // A COMMIT that fails can leave the transaction open, so it needs the same clean-up as a
        // failed row.
        if (const int code = Run(commit); code != SQLITE_OK) return Abandon(code);
        return std::nullopt;
    }

    SaveError Abandon(int code) {
        // The message has to be copied first, since the rollback would replace it.
        SaveError error{code, sqlite3_errmsg(db)};
        // SQLite ends the transaction by itself after some errors, such as a full disk. Autocommit
        // is then on again and a ROLLBACK would only fail.
        if (sqlite3_get_autocommit(db) == 0) Run(rollback);
        return error;
    }

    void SetWait(std::chrono::milliseconds wait) {
        sqlite3_busy_timeout(db, static_cast<int>(wait.count()));
    }
};

// Deleting needs the complete Database type, which is defined in this file, so the deleter's body
// has to be here too.
void Settings::DatabaseDeleter::operator()(Database* database) const {
    delete database;
}

std::unique_ptr<Settings> Settings::Open(const std::filesystem::path& file) {
    return Open(file, kQuitWait);
}

// Returns an object in every case, never null. Without a usable store, database_ stays empty and
// the settings live in memory only. quitWait is also the time that opening waits for a lock.
std::unique_ptr<Settings> Settings::Open(const std::filesystem::path& file,
                                         std::chrono::milliseconds quitWait) {
    std::unique_ptr<Settings> settings(new Settings());
    settings->quitWait_ = quitWait;
    const std::string name = file.string();

    if (file.has_parent_path()) {
        std::error_code ignored;  // a failure shows up as the open error below
        std::filesystem::create_directories(file.parent_path(), ignored);
    }

    // Works on local objects and hands them over only on full success, so a load that breaks off
    // leaves no partial values in settings. On failure the connection closes when the lambda
    // returns, before the caller moves the files.
    auto tryOpen = [&]() {
        DatabasePtr database(new Database());
        Map loaded;
        OpenOutcome outcome = database->Open(file, quitWait);
        if (outcome.status == OpenStatus::Ok) outcome = database->Load(loaded);
        if (outcome.status == OpenStatus::Ok) {
            settings->database_ = std::move(database);
            settings->values_ = std::move(loaded);
        } else if (database->db != nullptr) {
            // Closing must not checkpoint a leftover WAL into a file we are about to set aside.
            sqlite3_db_config(database->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        }
        return outcome;
    };

    OpenOutcome outcome = tryOpen();
    // Only damage leads to a move. A store that is merely locked or unreadable is left in place,
    // and this session runs without saving.
    if (outcome.status == OpenStatus::Damaged) {
        std::string moveError;
        const std::optional<std::filesystem::path> aside = SetAside(file, moveError);
        if (!aside) {
            LogError("Stored settings file '" + name + "' is unusable (" + outcome.reason +
                     ") and could not be moved aside (" + moveError +
                     "); settings will not be saved this session");
            return settings;
        }
        LogError("Stored settings file '" + name + "' is unusable (" + outcome.reason +
                 "); moved it aside to '" + aside->string() + "' and started a fresh store");
        // Tried once more and no further: if the fresh store fails too, even as damaged, the error
        // below is logged and nothing else is moved.
        outcome = tryOpen();
    }
    if (outcome.status != OpenStatus::Ok) {
        LogError("Could not open stored settings file '" + name + "' (" + outcome.reason +
                 "); settings will not be saved this session");
        return settings;
    }
    settings->file_ = file;
    return settings;
}

// With no database, commits write nothing and just clear the queue.
std::unique_ptr<Settings> Settings::InMemory() {
    return std::unique_ptr<Settings>(new Settings());
}

Settings::~Settings() {
    // Members are destroyed only after this body, so the connection and the queued entries are
    // still there for the last save.
    CommitBeforeClosing();
}

const Settings::Value* Settings::Find(std::string_view key) const {
    const auto it = values_.find(key);
    return it != values_.end() ? &it->second : nullptr;
}

int Settings::GetInt(std::string_view key, int defaultValue) const {
    const Value* value = Find(key);
    // Types are not converted: a key that holds a float gives the default here, although HasKey
    // reports it as present.
    return value != nullptr && value->type == SettingType::Int ? value->intValue : defaultValue;
}

float Settings::GetFloat(std::string_view key, float defaultValue) const {
    const Value* value = Find(key);
    return value != nullptr && value->type == SettingType::Float ? value->floatValue : defaultValue;
}

bool Settings::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

void Settings::SetInt(std::string_view key, int value) {
    Value written;
    written.type = SettingType::Int;
    written.intValue = value;
    Write(key, written);
}

void Settings::SetFloat(std::string_view key, float value) {
    Value written;
    written.type = SettingType::Float;
    written.floatValue = value;
    Write(key, written);
}

// Queues the entry only if the value really changes, so setting the same value every frame causes
// no disk writes. An entry keeps its place in the queue even when it is set back: 1, 2, 1 between
// two commits is saved once, as 1.
void Settings::Write(std::string_view key, const Value& written) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), written).first;
    } else {
        Value& held = it->second;
        // Bitwise, so that 0 -> -0 and NaN payloads count as changes and NaN == NaN as none.
        const bool same = held.type == written.type &&
                          (written.type == SettingType::Int
                               ? held.intValue == written.intValue
                               : std::bit_cast<std::uint32_t>(held.floatValue) ==
                                     std::bit_cast<std::uint32_t>(written.floatValue));
        if (same) return;
        // Copied field by field to leave held.pending alone. Overwriting the flag could put an
        // entry into the queue a second time.
        held.type = written.type;
        held.intValue = written.intValue;
        held.floatValue = written.floatValue;
    }
    if (!it->second.pending) {
        it->second.pending = true;
        // The queue points into values_, so Map has to keep its elements at fixed addresses when
        // others are inserted, and a queued entry must not be erased.
        pending_.push_back(&*it);
    }
}

// Meant to be called often: it returns at once when nothing has changed. Only Busy drops the wait
// to zero; after any other failure the next attempt may again wait up to kFrameWait.
void Settings::Commit() {
    if (pending_.empty()) return;
    // Once the store is known to be held, later frames only try the lock, never wait for it.
    if (database_) {
        database_->SetWait(trouble_ == Trouble::Busy ? std::chrono::milliseconds(0) : kFrameWait);
    }
    TryCommit(false);
}

// There is no later retry, so this waits up to quitWait_ for a lock even if earlier commits found
// the store busy.
void Settings::CommitBeforeClosing() {
    if (database_) database_->SetWait(quitWait_);
    TryCommit(true);
}

// Returns true when nothing is left to save. On failure the queue and its flags stay as they are,
// so the next call saves the same entries together with newer ones, each with its latest value.
bool Settings::TryCommit(bool closing) {
    if (pending_.empty()) return true;
    const std::string& name = file_.native();
    if (database_) {
        if (std::optional<Database::SaveError> error = database_->Save(pending_)) {
            // Counts failed attempts of both kinds since the last success, for the message logged
            // on recovery.
            ++unsavedCommits_;
            if (closing) {
                LogError(fmt::format(
                    "Could not save stored settings to '{}' before closing it ({}): {} changed "
                    "key{} lost",
                    name, error->message, pending_.size(), pending_.size() == 1 ? " is" : "s are"));
                return false;
            }
            const Trouble kind = IsBusyCode(error->code) ? Trouble::Busy : Trouble::Failing;
            // Logs only when the kind of trouble changes: Busy, Busy, Failing gives one warning
            // and one error, not a line for every frame.
            if (kind == trouble_) return false;
            trouble_ = kind;
            if (kind == Trouble::Busy) {
                LogWarning("Stored settings file '" + name +
                           "' is held by another connection; keeping changes in memory and "
                           "retrying at later frames");
            } else {
                LogError("Could not save stored settings to '" + name + "' (" + error->message +
                         "); keeping changes in memory and retrying at later frames");
            }
            return false;
        }
        // trouble_ and unsavedCommits_ still describe the bad spell here, so this has to run
        // before they are reset below.
        if (trouble_ != Trouble::None) {
            LogInfo(fmt::format(
                "Stored settings saved to '{}' again: {} changed key{} kept in memory over {} {} "
                "commit{}",
                name, pending_.size(), pending_.size() == 1 ? "" : "s", unsavedCommits_,
                trouble_ == Trouble::Busy ? "deferred" : "failed",
                unsavedCommits_ == 1 ? "" : "s"));
        }
    }
    trouble_ = Trouble::None;
    unsavedCommits_ = 0;
    // Also reached without a database. The flags have to be cleared along with the queue, or Write
    // would take these entries for queued and never save them again.
    for (Map::value_type* entry : pending_) entry->second.pending = false;
    pending_.clear();
    return true;
}

std::vector<SettingEntry> Settings::All() const {
    std::vector<SettingEntry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        const bool isInt = value.type == SettingType::Int;
        // The number field that does not match the type is reported as zero, so callers should
        // look at the type first.
        entries.push_back(SettingEntry{key, value.type, isInt ? value.intValue : 0,
                                       isInt ? 0.0f : value.floatValue});
    }
    return entries;
}

}  // namespace engine
