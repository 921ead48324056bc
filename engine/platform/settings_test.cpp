/*
 * Runs the settings store and the choice of data directory against real files in throwaway
 * directories. Tests write through one Settings object, then look at the disk through a second
 * Settings::Open or a plain SQLite connection, because the in-memory copy would answer correctly
 * even if nothing had been saved. Contention comes from a raw connection or a forked child holding
 * a write transaction, and pipes make the parent wait until the child has reached the wanted
 * state. CapturingLog objects are created just before the steps whose log lines count, since how
 * many lines appear and at which level is part of the contract. Damage helpers break a closed
 * store on disk before it is opened again.
 */
#include "engine/platform/settings.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Owns one fresh directory and deletes it with all its contents on destruction. Stores opened
// inside it should be gone by then, so declare a TempDir before them. The path is empty when the
// directory could not be made.
class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the trailing X characters in place, so it needs a writable buffer, and
        // the path is built from the pattern only after the call has changed it.
        std::string pattern = (fs::temp_directory_path() / "reelcraft-settings-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
    }
    ~TempDir() {
        // With an error_code, remove_all reports a failed removal there instead of throwing a
        // filesystem_error out of the destructor.
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// A plain connection of our own, to inspect or hold the store the way another process would.
class RawDb {
public:
    explicit RawDb(const fs::path& file) {
        // Without SQLITE_OPEN_CREATE a missing store stays missing, so a check cannot succeed
        // against an empty file it made itself.
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        // Waits up to five seconds for a lock instead of returning SQLITE_BUSY at once.
        sqlite3_busy_timeout(db_, 5000);
    }
    ~RawDb() { sqlite3_close_v2(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    int Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

    std::string IntegrityCheck() { return QueryText("PRAGMA integrity_check"); }
    // The "no answer" text of a failed query converts to 0, so callers must treat 0 as possibly
    // meaning no result.
    int QueryInt(const char* sql) { return std::atoi(QueryText(sql).c_str()); }

    // Returns the first column of the first row as text. A statement that does not compile, yields
    // no row or yields NULL gives "no answer".
    std::string QueryText(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        std::string answer = "no answer";
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0) != nullptr) {
            // The text belongs to the statement, so it is copied before sqlite3_finalize releases
            // it. Finalizing is harmless when preparation failed and the pointer is still null.
            answer = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
        return answer;
    }

private:
    sqlite3* db_ = nullptr;
};

int ErrorsNaming(const CapturingLog& log, const std::string& text) {
    int count = 0;
    for (const LogLine& line : log.lines()) {
        if (line.level == LogLevel::Error && line.text.find(text) != std::string::npos) ++count;
    }
    return count;
}

int LinesAt(const CapturingLog& log, LogLevel level) {
    int count = 0;
    for (const LogLine& line : log.lines()) count += line.level == level ? 1 : 0;
    return count;
}

bool SameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// Gives each test its own directory. File() only names the store; nothing exists there until a
// test opens or writes it.
class SettingsStoreTest : public ::testing::Test {
protected:
    fs::path File() const { return dir_.path() / kSettingsFileName; }
    TempDir dir_;
};

TEST_F(SettingsStoreTest, OddKeysAndEdgeValuesSurviveReopen) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The field a type does not use is 0 in each entry because the loop below compares both fields
    // whatever the type. The key with an embedded NUL is built with an explicit length of 3; from
    // a plain literal it would end after "a". "Key" and "key" must stay two entries.
    std::vector<SettingEntry> expected = {
        {"", SettingType::Int, 7, 0},
        {"4", SettingType::Int, std::numeric_limits<int>::min(), 0},
        {"Key", SettingType::Float, 0, -0.0f},
        {"a b", SettingType::Float, 0, std::numeric_limits<float>::infinity()},
        {std::string("a\0b", 3), SettingType::Int, std::numeric_limits<int>::max(), 0},
        {"it's \"x\"); DROP TABLE settings; --", SettingType::Int, -1, 0},
        {"key", SettingType::Float, 0, nan},
        {"tiny", SettingType::Float, 0, std::numeric_limits<float>::denorm_min()},
        {std::string(500, 'z'), SettingType::Float, 0, std::numeric_limits<float>::max()},
        {"\xc3\xbcnicode.\xe2\x9c\x93", SettingType::Int, 42, 0},
    };
    // All() reports keys in bytewise order.
    std::sort(expected.begin(), expected.end(),
              [](const SettingEntry& a, const SettingEntry& b) { return a.key < b.key; });
    {
        // The enclosing block destroys this store before the reopen, so the values compared below
        // were loaded from disk.
        auto settings = Settings::Open(File());
        ASSERT_EQ(settings->file(), File());
        for (const SettingEntry& entry : expected) {
            if (entry.type == SettingType::Int) {
                settings->SetInt(entry.key, entry.intValue);
            } else {
                settings->SetFloat(entry.key, entry.floatValue);
            }
        }
        settings->Commit();
    }
    CapturingLog log;
    auto reopened = Settings::Open(File());
    // Opening a healthy store is silent, even with these keys and values in it.
    EXPECT_TRUE(log.lines().empty());
    const std::vector<SettingEntry> all = reopened->All();
    ASSERT_EQ(all.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("key #" + std::to_string(i));
        EXPECT_EQ(all[i].key, expected[i].key);
        EXPECT_EQ(all[i].type, expected[i].type);
        EXPECT_EQ(all[i].intValue, expected[i].intValue);
        EXPECT_TRUE(SameBits(all[i].floatValue, expected[i].floatValue))
            << all[i].floatValue << " vs " << expected[i].floatValue;
    }
}

TEST_F(SettingsStoreTest, TypeRulesHoldBeforeAndAfterReopen) {
    // Run once on the live store and once on a reopened one, so the type rules are checked for
    // values held in memory and for values that went through the file.
    auto check = [](const Settings& settings) {
        EXPECT_EQ(settings.GetInt("coins", -1), 30);
        EXPECT_EQ(settings.GetFloat("coins", -1.5f), -1.5f);  // an int is not a float
        EXPECT_EQ(settings.GetFloat("volume", -1), 0.25f);
        EXPECT_EQ(settings.GetInt("volume", -1), -1);  // nor a float an int
        EXPECT_EQ(settings.GetInt("switched", -1), -1);
        EXPECT_EQ(settings.GetFloat("switched", -1), 3.0f);
        EXPECT_TRUE(settings.HasKey("coins"));
        EXPECT_TRUE(settings.HasKey("volume"));
        EXPECT_FALSE(settings.HasKey("Coins"));
        EXPECT_EQ(settings.GetInt("absent"), 0);
        EXPECT_EQ(settings.GetFloat("absent", 2.5f), 2.5f);
    };
    {
        auto settings = Settings::Open(File());
        settings->SetInt("coins", 30);
        settings->SetFloat("volume", 0.25f);
        settings->SetInt("switched", 3);
        // Puts "switched" on disk as an int first. The later float then has to replace a stored
        // row of the other type, not just a write still waiting in memory.
        settings->Commit();
        settings->SetFloat("switched", 3.0f);  // a later frame changes the type
        SCOPED_TRACE("before reopen");
        check(*settings);
    }  // destruction commits the last frame
    SCOPED_TRACE("after reopen");
    // The temporary owner lives until the end of the full expression, so the reference stays valid
    // throughout the check.
    check(*Settings::Open(File()));
}

TEST_F(SettingsStoreTest, WritesAreReadAtOnceAndCommittedOnlyWhenSomethingChanged) {
    auto settings = Settings::Open(File());
    EXPECT_FALSE(settings->HasPendingWrites());
    settings->SetInt("level", 4);
    EXPECT_EQ(settings->GetInt("level"), 4);
    EXPECT_TRUE(settings->HasPendingWrites());
    settings->Commit();
    EXPECT_FALSE(settings->HasPendingWrites());

    settings->SetInt("level", 4);  // same value, same type
    EXPECT_FALSE(settings->HasPendingWrites());
    // The number is equal but the type differs, and that counts as a write.
    settings->SetFloat("level", 4.0f);
    EXPECT_TRUE(settings->HasPendingWrites());
    settings->Commit();

    // With another writer holding the store, a commit that tried to write would fail and log.
    RawDb other(File());
    // BEGIN IMMEDIATE takes the write lock right away; a plain BEGIN would not take it until its
    // first write.
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    CapturingLog log;
    // "level" is already the float 4, so nothing becomes pending and Commit returns without
    // touching the locked file. The empty log shows that.
    settings->SetFloat("level", 4.0f);
    settings->Commit();
    EXPECT_TRUE(log.lines().empty());
    other.Exec("ROLLBACK");
}

// A frame whose commit fails must leave nothing of itself on disk and be retried whole; the
// trouble is logged when it starts and when it ends, never once per frame.
TEST_F(SettingsStoreTest, FailedCommitsKeepTheWritesAndAreLoggedOnlyAtStartAndEnd) {
    struct Case {
        const char* name;
        const char* block;    // run on a second connection before the commits
        const char* unblock;  // run on it afterwards
        LogLevel startLevel;
        const char* endWords;
    };
    // The keys "a" and "b" are pending through four blocked commits, hence 2 and 4 in the closing
    // words. The trigger refuses only "b", and RAISE(ABORT) undoes just that statement while
    // leaving the transaction open. If "a" was written before it, "a" stays off the disk only when
    // the whole transaction is rolled back.
    const Case cases[] = {
        {"another writer holds the store", "BEGIN IMMEDIATE", "ROLLBACK", LogLevel::Warning,
         "2 changed keys kept in memory over 4 deferred commits"},
        {"a write refused midway",
         "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = 'b' "
         "BEGIN SELECT RAISE(ABORT, 'disk full'); END",
         "DROP TRIGGER refuse", LogLevel::Error,
         "2 changed keys kept in memory over 4 failed commits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new directory for each case keeps one case's rows out of the next.
        TempDir dir;
        const fs::path file = dir.path() / kSettingsFileName;
        auto settings = Settings::Open(file, std::chrono::milliseconds(20));
        settings->SetInt("a", 1);
        // The last good state on disk is a = 1 with no "b"; the check after the blocked commits
        // expects exactly that.
        settings->Commit();

        settings->SetInt("a", 2);
        settings->SetInt("b", 3);
        {
            RawDb other(file);
            ASSERT_EQ(other.Exec(c.block), SQLITE_OK);
            CapturingLog log;
            // The same two writes are tried in each of the four frames, but only the first failure
            // may log.
            for (int frame = 0; frame < 4; ++frame) settings->Commit();
            EXPECT_EQ(log.lines().size(), 1u);
            EXPECT_EQ(LinesAt(log, c.startLevel), 1);
            ASSERT_FALSE(log.lines().empty());
            EXPECT_NE(log.lines()[0].text.find(file.string()), std::string::npos);
            EXPECT_TRUE(settings->HasPendingWrites());
            EXPECT_EQ(settings->GetInt("a"), 2);
            // Must come before the next Open: a store that still holds the trigger would be set
            // aside as foreign, and a held lock would make the opening wait.
            ASSERT_EQ(other.Exec(c.unblock), SQLITE_OK);
        }
        {
            // A second store sees what really reached the file while the first still has both
            // writes in memory.
            auto onDisk = Settings::Open(file);
            EXPECT_EQ(onDisk->GetInt("a"), 1);
            EXPECT_FALSE(onDisk->HasKey("b"));
        }
        CapturingLog log;
        // The first commit to get through saves both keys and logs the single recovery line with
        // the counts.
        settings->Commit();
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, LogLevel::Info);
        EXPECT_NE(log.lines()[0].text.find(c.endWords), std::string::npos) << log.lines()[0].text;
        EXPECT_FALSE(settings->HasPendingWrites());
        settings->SetInt("a", 4);
        settings->Commit();  // back to normal: silent again
        EXPECT_EQ(log.lines().size(), 1u);
        auto onDisk = Settings::Open(file);
        EXPECT_EQ(onDisk->GetInt("a"), 4);
        EXPECT_EQ(onDisk->GetInt("b"), 3);
    }
}

// Another process holding a write transaction on the store until told to let go (or killed).
class ChildWriter {
public:
    // Forks a child that opens its own connection, takes the write lock and reports 'h' through
    // one pipe, or 'x' if it could not. It then blocks on the other pipe until Release. Check
    // holding() before relying on the lock.
    explicit ChildWriter(const fs::path& file) {
        int ready[2], release[2];
        if (pipe(ready) != 0 || pipe(release) != 0) return;
        pid_ = fork();
        // The child leaves only through _exit. Returning into the test would run the copied
        // TempDir and Settings destructors, deleting the parent's directory or committing its
        // writes.
        if (pid_ == 0) {
            close(ready[0]);
            // While the child kept its own copy of this write end, its read below could never see
            // end of file. With it closed, the child also ends if the parent goes away without
            // releasing it.
            close(release[1]);
            sqlite3* db = nullptr;
            sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
            sqlite3_busy_timeout(db, 5000);
            // The row is written but left uncommitted, so other connections can neither see it nor
            // write until the child commits or ends.
            const bool held = sqlite3_exec(db,
                                           "BEGIN IMMEDIATE; INSERT OR REPLACE INTO settings "
                                           "VALUES('theirs', 0, 9)",
                                           nullptr, nullptr, nullptr) == SQLITE_OK;
            const char byte = held ? 'h' : 'x';
            if (write(ready[1], &byte, 1) != 1 || !held) _exit(2);
            char go = 0;
            if (read(release[0], &go, 1) != 1) _exit(3);
            _exit(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK ? 0 : 4);
        }
        // Once the parent drops its copy, a child that dies before reporting shows up as end of
        // file, so the read returns 0 and holding_ stays false without the full 20 seconds
        // passing.
        close(ready[1]);
        close(release[0]);
        release_ = release[1];
        pollfd wait{ready[0], POLLIN, 0};
        char byte = 0;
        holding_ = poll(&wait, 1, 20000) == 1 && read(ready[0], &byte, 1) == 1 && byte == 'h';
        close(ready[0]);
    }
    ~ChildWriter() {
        // Release sets release_ to -1, so a test that has already released the child does not do
        // it twice.
        if (release_ >= 0) Release();
    }
    bool holding() const { return holding_; }

    // Commits the child's own write and waits for it to end; true when it committed.
    bool Release() {
        const char go = 'g';
        const bool sent = write(release_, &go, 1) == 1;
        close(release_);
        release_ = -1;
        int status = 0;
        // Reaps the child, and so returns only once its commit is over and its locks are gone.
        // Callers may then write at once.
        waitpid(pid_, &status, 0);
        return sent && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool holding_ = false;
};

TEST_F(SettingsStoreTest, FramesDeferCommitsWhileAnotherProcessHoldsTheStore) {
    auto settings = Settings::Open(File());
    settings->SetInt("seed", 1);
    settings->Commit();

    ChildWriter child(File());
    ASSERT_TRUE(child.holding());
    CapturingLog log;
    // Each frame writes; none may wait out the five-second timeout the old store used.
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 1; frame <= 30; ++frame) {
        settings->SetInt("frame", frame);
        // Thirty frames touch only key0, key1 and key2 besides "frame", so 4 keys are pending, not
        // 60. Their last values come from frames 30, 28 and 29.
        settings->SetInt("key" + std::to_string(frame % 3), frame);
        settings->Commit();
    }
    const auto spent = std::chrono::steady_clock::now() - start;
    // At the 2 ms frame wait, thirty deferred commits need around 60 ms. A five-second wait in
    // each would take 150 seconds.
    EXPECT_LT(spent, std::chrono::seconds(2));
    EXPECT_TRUE(settings->HasPendingWrites());
    EXPECT_EQ(settings->GetInt("frame"), 30);  // reads see deferred writes at once
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log.lines()[0].text.find("held by another connection"), std::string::npos);

    ASSERT_TRUE(child.Release());
    settings->Commit();
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[1].level, LogLevel::Info);
    EXPECT_NE(log.lines()[1].text.find("4 changed keys kept in memory over 30 deferred commits"),
              std::string::npos)
        << log.lines()[1].text;
    EXPECT_FALSE(settings->HasPendingWrites());

    auto reopened = Settings::Open(File());
    EXPECT_EQ(reopened->GetInt("frame"), 30);
    EXPECT_EQ(reopened->GetInt("key0"), 30);
    EXPECT_EQ(reopened->GetInt("key1"), 28);
    EXPECT_EQ(reopened->GetInt("key2"), 29);
    // The child's row was committed after this store had loaded its copy. Finding it here shows
    // that a commit writes only its own changed keys and does not replace the table.
    EXPECT_EQ(reopened->GetInt("theirs"), 9);
}

TEST_F(SettingsStoreTest, ClosingWaitsForTheStoreThenCountsTheKeysItCouldNotSave) {
    // Released during the wait: everything is saved.
    {
        auto settings = Settings::Open(File(), std::chrono::milliseconds(3000));
        settings->SetInt("seed", 1);
        settings->Commit();
        CapturingLog log;
        ChildWriter child(File());
        ASSERT_TRUE(child.holding());
        settings->SetInt("level", 7);
        // This frame commit gives up quickly and leaves the write for the destructor, which is
        // what the block is about.
        settings->Commit();
        ASSERT_TRUE(settings->HasPendingWrites());
        // Lets go of the lock 100 ms into the closing commit, well inside the 3000 ms quit wait.
        // It must be a separate thread because reset() blocks this one.
        std::thread releaser([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            child.Release();
        });
        settings.reset();
        // The thread uses child by reference, so it has to finish before child is destroyed.
        // Joining also means the child's commit is over before the store is opened again.
        releaser.join();
        EXPECT_EQ(LinesAt(log, LogLevel::Error), 0);
        EXPECT_EQ(Settings::Open(File())->GetInt("level"), 7);
    }
    // Held past the wait: one error line with the count of keys lost.
    auto settings = Settings::Open(File(), std::chrono::milliseconds(100));
    CapturingLog log;
    ChildWriter child(File());
    ASSERT_TRUE(child.holding());
    settings->SetInt("level", 8);
    settings->SetFloat("volume", 0.5f);
    settings->SetInt("cash", 30);
    settings->Commit();
    // The destructor waits its 100 ms, then gives up on level, volume and cash. Only error lines
    // are counted below, since the deferred commit before it logs a warning.
    settings.reset();
    ASSERT_EQ(LinesAt(log, LogLevel::Error), 1);
    EXPECT_NE(log.lines().back().text.find("3 changed keys are lost"), std::string::npos)
        << log.lines().back().text;
    ASSERT_TRUE(child.Release());
    // The 8 was lost, so the value saved in the first half remains.
    EXPECT_EQ(Settings::Open(File())->GetInt("level"), 7);
}

// The child plays frames until it is killed; each frame writes several keys and "last" = frame.
[[noreturn]] void WriteFramesUntilKilled(const fs::path& file, int readyPipe) {
    auto settings = Settings::Open(file);
    // Continues after the last surviving frame, so frame numbers run without gaps across rounds.
    // An empty store starts at 0.
    const int first = settings->HasKey("last") ? settings->GetInt("last") + 1 : 0;
    for (int frame = first; frame < first + 1000000; ++frame) {
        const std::string prefix = "f" + std::to_string(frame) + ".";
        for (int k = 0; k < 4; ++k) {
            // The value encodes both frame and key: frame 12 with k = 3 stores "f12.d" = 123, so a
            // row from the wrong frame is noticed.
            settings->SetInt(prefix + static_cast<char>('a' + k), frame * 10 + k);
        }
        settings->SetFloat(prefix + "x", static_cast<float>(frame) + 0.5f);
        // Goes into the same transaction as the frame's other keys, so a stored "last" promises
        // that its whole frame is there.
        settings->SetInt("last", frame);
        settings->Commit();
        // Reports after the third commit of this round, which lets the parent count on three
        // finished frames whatever the moment of the kill.
        if (frame == first + 2) {
            const char ready = 'r';
            if (write(readyPipe, &ready, 1) != 1) _exit(2);
        }
    }
    _exit(0);
}

// A kill may cost the frame in progress but must not leave part of it behind. Each frame adds five
// keys and all share "last", so a store ending at frame 2 holds exactly 5 * 3 + 1 = 16 entries.
TEST_F(SettingsStoreTest, KilledWriterLosesAtMostItsLastFrame) {
    // Several rounds on one store, each child resuming from what survived the previous kill.
    int previousLast = -1;
    // Different delays make the kill land at different points of the child's writing.
    for (int delayMs : {0, 3, 15}) {
        SCOPED_TRACE("kill " + std::to_string(delayMs) + " ms after the third frame");
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteFramesUntilKilled(File(), fds[1]);
        }
        close(fds[1]);
        pollfd ready{fds[0], POLLIN, 0};
        char byte = 0;
        const bool childReady = poll(&ready, 1, 20000) == 1 && read(fds[0], &byte, 1) == 1;
        if (delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        // Sent even when the child never reported, so waitpid cannot hang. The assertions wait
        // until after the cleanup, because a failing one returns from the test at once.
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(fds[0]);
        ASSERT_TRUE(childReady) << "the writer never committed three frames";
        // The child must have died by the signal; an ordinary exit would mean it stopped writing
        // by itself.
        ASSERT_TRUE(WIFSIGNALED(status));

        EXPECT_EQ(RawDb(File()).IntegrityCheck(), "ok");
        CapturingLog log;
        auto settings = Settings::Open(File());
        EXPECT_TRUE(log.lines().empty());
        const int last = settings->GetInt("last", -1);
        // At least three new frames per round: the first round must reach 2, and if it ended at 40
        // the next would start at 41 and must reach 43.
        ASSERT_GE(last, previousLast + 3);
        for (int frame = 0; frame <= last; ++frame) {
            const std::string prefix = "f" + std::to_string(frame) + ".";
            for (int k = 0; k < 4; ++k) {
                ASSERT_EQ(settings->GetInt(prefix + static_cast<char>('a' + k), -1), frame * 10 + k)
                    << prefix << k;
            }
            ASSERT_EQ(settings->GetFloat(prefix + "x", -1), static_cast<float>(frame) + 0.5f);
        }
        // Exactly the keys of frames 0..last: nothing of the frame that was cut off.
        EXPECT_EQ(settings->All().size(), static_cast<size_t>(5 * (last + 1) + 1));
        previousLast = last;
    }
}

enum class Damage { Garbage, GarbageWithWal, TruncatedToHalf, TruncatedInHeader, DamagedIndex };

// Opening for both reading and writing keeps existing contents, so bytes can be patched in at an
// offset. That mode fails on a missing file, which the second open then creates.
void WriteBytes(const fs::path& file, const std::string& bytes, std::streamoff at = 0) {
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    if (!out) out.open(file, std::ios::out | std::ios::binary);
    out.seekp(at);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A fixed seed gives the same bytes on every run, so a failure can be reproduced. The unsigned
// arithmetic wraps by definition, and the top byte is used because the low bits of such a
// generator repeat quickly.
std::string Garbage(size_t size) {
    std::string bytes(size, '\0');
    std::uint32_t state = 12345;
    for (char& c : bytes) {
        state = state * 1664525u + 1013904223u;
        c = static_cast<char>(state >> 24);
    }
    return bytes;
}

// The 400 long keys, about 19,000 bytes of text, spread the table and its index over several
// pages, so cutting the file loses real data. The destructor saves them and closes the store
// before it is damaged.
void MakeRealStore(const fs::path& file) {
    auto settings = Settings::Open(file);
    for (int i = 0; i < 400; ++i) {
        settings->SetInt("fish." + std::to_string(i) + std::string(40, 'k'), i);
    }
}

// Returns void because ASSERT_GT needs that. A failed assertion only leaves this function, so
// callers wrap the call in ASSERT_NO_FATAL_FAILURE.
void ApplyDamage(const fs::path& file, Damage damage) {
    switch (damage) {
        case Damage::Garbage:
            WriteBytes(file, Garbage(5000));
            break;
        case Damage::GarbageWithWal:
            WriteBytes(file, Garbage(5000));
            // += appends to the file name itself, giving the name SQLite expects for the
            // write-ahead log; / would add a path component.
            WriteBytes(fs::path(file) += "-wal", Garbage(3000));
            break;
        case Damage::TruncatedToHalf:
            MakeRealStore(file);
            fs::resize_file(file, fs::file_size(file) / 2);
            break;
        case Damage::TruncatedInHeader:
            MakeRealStore(file);
            // A SQLite header is 100 bytes long, so the cut falls inside it.
            fs::resize_file(file, 60);
            break;
        case Damage::DamagedIndex: {
            // Reading the table alone would not notice; only the integrity check does.
            MakeRealStore(file);
            int pageSize = 0;
            int indexRoot = 0;
            {
                RawDb raw(file);
                pageSize = raw.QueryInt("PRAGMA page_size");
                indexRoot = raw.QueryInt(
                    "SELECT rootpage FROM sqlite_master WHERE type = 'index' AND "
                    "tbl_name = 'settings'");
            }
            // Page 1 holds the file header and schema, and 0 means the query found no index. Pages
            // count from 1, so with 4096-byte pages a root of 3 starts at byte 8192.
            ASSERT_GT(indexRoot, 1);
            WriteBytes(file, Garbage(static_cast<size_t>(pageSize)),
                       static_cast<std::streamoff>(indexRoot - 1) * pageSize);
            break;
        }
    }
}

// "settings.db.corrupt-" followed by a UTC stamp such as 20261223T083501Z.
bool IsAsideName(const std::string& name) {
    const std::string prefix = std::string(kSettingsFileName) + ".corrupt-";
    const std::string_view shape = "########T######Z";  // '#' is a digit
    // The exact length keeps out the "-wal" and "-shm" companions, so one set-aside store counts
    // once.
    if (name.size() != prefix.size() + shape.size() || name.rfind(prefix, 0) != 0) return false;
    for (size_t i = 0; i < shape.size(); ++i) {
        const char c = name[prefix.size() + i];
        if (shape[i] == '#' ? !std::isdigit(static_cast<unsigned char>(c)) : c != shape[i]) {
            return false;
        }
    }
    return true;
}

TEST_F(SettingsStoreTest, DamagedStoreIsSetAsideAndAFreshOneUsed) {
    const struct {
        const char* name;
        Damage damage;
    } cases[] = {
        {"garbage bytes", Damage::Garbage},
        {"garbage bytes and a garbage WAL", Damage::GarbageWithWal},
        {"database cut in half", Damage::TruncatedToHalf},
        {"database cut inside its header", Damage::TruncatedInHeader},
        {"database with a damaged index", Damage::DamagedIndex},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir.path() / kSettingsFileName;
        ASSERT_NO_FATAL_FAILURE(ApplyDamage(file, c.damage));
        // Noted before opening, since Open moves or recreates the companion files.
        const bool hadWal = fs::exists(fs::path(file) += "-wal");

        CapturingLog log;
        auto settings = Settings::Open(file);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(ErrorsNaming(log, file.string()), 1);

        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            if (IsAsideName(entry.path().filename().string())) {
                aside.push_back(entry.path());
            }
        }
        ASSERT_EQ(aside.size(), 1u);
        // The log has to move along with its database; left behind, it would carry the name that
        // belongs to the fresh store's log.
        if (hadWal) {
            EXPECT_TRUE(fs::exists(fs::path(aside[0]) += "-wal"));
        }

        EXPECT_EQ(settings->file(), file);
        EXPECT_TRUE(settings->All().empty());
        settings->SetInt("fresh", 1);
        settings->Commit();
        settings.reset();
        EXPECT_EQ(Settings::Open(file)->GetInt("fresh"), 1);
        // Still the one line from the first opening: the replacement store opened without
        // complaint.
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

// Stores that open as databases but are not laid out as ours would never save, or save astray.
TEST_F(SettingsStoreTest, StoreOfAnotherLayoutIsSetAsideAndAFreshOneUsed) {
    const struct {
        const char* name;
        const char* schema;
    } cases[] = {
        {"a missing column", "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value)"},
        {"an extra NOT NULL column",
         "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value, "
         "owner TEXT NOT NULL)"},
        {"no primary key",
         "CREATE TABLE settings(key TEXT NOT NULL, type INTEGER NOT NULL, value)"},
        {"a trigger that aborts writes",
         "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
         "CREATE TRIGGER refuse BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'no'); END"},
        {"a view in its place", "CREATE TABLE t(a); CREATE VIEW settings AS SELECT a FROM t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir.path() / kSettingsFileName;
        {
            // Uses sqlite3_open because it creates the file, which RawDb does not.
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, c.schema, nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
        CapturingLog log;
        auto settings = Settings::Open(file);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(ErrorsNaming(log, file.string()), 1);
        int aside = 0;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            aside += IsAsideName(entry.path().filename().string()) ? 1 : 0;
        }
        EXPECT_EQ(aside, 1);

        settings->SetInt("Level_Number", 3);
        settings->Commit();
        // A second write of the same key must replace the row. The count of 1 below would be 2 in
        // a table without a primary key that merely collected inserts.
        settings->SetInt("Level_Number", 4);
        settings->Commit();
        settings.reset();
        EXPECT_EQ(Settings::Open(file)->GetInt("Level_Number"), 4);
        EXPECT_EQ(RawDb(file).QueryInt("SELECT count(*) FROM settings"), 1);
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST_F(SettingsStoreTest, UnopenableFileFallsBackToMemory) {
    // A regular file standing where a directory is needed makes the path impossible to open for
    // any user, which permission bits would not do for root.
    WriteBytes(dir_.path() / "not-a-dir", "x");
    const fs::path file = dir_.path() / "not-a-dir" / kSettingsFileName;
    CapturingLog log;
    auto settings = Settings::Open(file);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(ErrorsNaming(log, file.string()), 1);
    EXPECT_TRUE(settings->file().empty());

    settings->SetFloat("volume", 0.5f);
    EXPECT_EQ(settings->GetFloat("volume"), 0.5f);
    settings->Commit();
    // In memory there is no file to wait for, so a commit still clears the pending writes, and it
    // logs nothing more.
    EXPECT_FALSE(settings->HasPendingWrites());
    EXPECT_EQ(log.lines().size(), 1u);
}

// The environment belongs to the whole process, so both variables are saved before each test and
// put back afterwards, whatever the test set.
class ResolveDataDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            // Copied because later setenv calls may invalidate the pointer from getenv. nullopt
            // keeps "not set" apart from "set to empty", which the cases below treat as separate
            // inputs.
            saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) Restore(name, value);
    }
    static void Restore(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    TempDir dir_;
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(ResolveDataDirTest, FlagThenXdgThenHome) {
    const fs::path home = dir_.path() / "home";
    const fs::path xdg = dir_.path() / "xdg";
    const fs::path flag = dir_.path() / "flag" / "deep";
    // The flag is used as given, while the XDG and home locations get a subdirectory. An empty XDG
    // value must behave like an unset one.
    const struct {
        const char* name;
        std::optional<fs::path> flag;
        std::optional<std::string> xdgValue;
        fs::path expected;
    } cases[] = {
        {"flag wins over XDG", flag, xdg.string(), flag},
        {"XDG when set", std::nullopt, xdg.string(), xdg / "reelcraft"},
        {"empty XDG is ignored", std::nullopt, "", home / ".local/share/reelcraft"},
        {"no XDG", std::nullopt, std::nullopt, home / ".local/share/reelcraft"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setenv("HOME", home.c_str(), 1);
        Restore("XDG_DATA_HOME", c.xdgValue);
        const fs::path resolved = ResolveDataDir(c.flag);
        EXPECT_EQ(resolved, c.expected);
        // Nothing here creates these directories beforehand, so resolving must also make them,
        // including both levels of "flag/deep".
        EXPECT_TRUE(fs::is_directory(resolved));
    }
}

}  // namespace
}  // namespace engine
