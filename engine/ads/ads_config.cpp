/*
 * Turns a configuration file or an already parsed JSON object into an AdsConfig, or into one error
 * text that says what is wrong. FromFile reads a bounded regular file, parses it and hands the
 * result to FromJson, which checks the top-level keys and then lets ReadFormat, ReadSecondary and
 * ReadConsent fill the nested blocks. These work through a BlockReader, whose getters return false
 * on a bad value, so chains of && stop at the first error. Values go into a copy that replaces the
 * caller's config only at the end, so a failure leaves that config untouched.
 */
#include "engine/ads/ads_config.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "engine/content/scene_reader.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Skipped by CheckKeys in whichever block it appears and never read, so a note may hold a value of
// any type.
constexpr std::string_view kCommentKey = "comment";

// Longer waits than this are mistakes, and far longer ones overflow the worker's clock.
constexpr double kMaxSeconds = 60 * 60;
// A configuration is a few hundred bytes; this keeps a file that never ends from filling memory.
constexpr size_t kMaxFileBytes = 1 << 20;

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string KeyList(std::initializer_list<std::string_view> keys) {
    std::string list;
    for (std::string_view key : keys) {
        if (!list.empty()) list += ", ";
        list += key;
    }
    return list;
}

// Reads one object's keys; the first error wins and names the key by its dotted path.
class BlockReader {
public:
    // Keeps references to the block and the error text, so both must outlive the reader. The block
    // has to be a JSON object, as CheckKeys asks its iterators for keys; callers check this first.
    // An empty path marks the top level.
    BlockReader(const Json& block, std::string path, std::string& error)
        : block_(block), path_(std::move(path)), error_(error) {}

    // Rejects unknown keys before values are read, so a misspelt one cannot pass as absent:
    // `bannr` fails here instead of leaving the banner at its old settings. It returns false
    // without setting failed_, so callers must use the result.
    bool CheckKeys(std::initializer_list<std::string_view> keys) {
        for (auto it = block_.begin(); it != block_.end(); ++it) {
            if (it.key() == kCommentKey) continue;
            bool known = false;
            for (std::string_view key : keys) known = known || it.key() == key;
            if (known) continue;
            error_ = "unknown key " + Quoted(it.key()) +
                     (path_.empty() ? std::string() : " in " + Quoted(path_)) +
                     " (keys are: " + KeyList(keys) + ")";
            return false;
        }
        return true;
    }

    // An absent key counts as success and leaves `out` alone, which lets a document override just
    // part of a config. The getters below follow the same rule. Numbers are not converted: 0 and 1
    // are refused.
    bool Bool(const char* key, bool& out) {
        const Json* value = Find(key);
        if (!value) return true;
        if (!value->is_boolean()) return Fail(key, "true or false", *value);
        out = value->get<bool>();
        return true;
    }

    bool Seconds(const char* key, double& out) {
        const Json* value = Find(key);
        if (!value) return true;
        // The range checks do not cover the finite check, since NaN compares false with both
        // limits. Both ends are accepted: 0 and 3600 pass, -1 and 3600.001 fail.
        if (!value->is_number() || !std::isfinite(value->get<double>()) ||
            value->get<double>() < 0 || value->get<double>() > kMaxSeconds) {
            return Fail(key, "a number of seconds from 0 to 3600", *value);
        }
        out = value->get<double>();
        return true;
    }

    bool Text(const char* key, std::string& out) {
        const Json* value = Find(key);
        if (!value) return true;
        if (!value->is_string()) return Fail(key, "a text", *value);
        out = value->get<std::string>();
        return true;
    }

    bool Outcome(const char* key, RewardedOutcome& out) {
        const Json* value = Find(key);
        if (!value) return true;
        const std::string text = value->is_string() ? value->get<std::string>() : std::string();
        if (text == "completed") {
            out = RewardedOutcome::Completed;
        } else if (text == "skipped") {
            out = RewardedOutcome::Skipped;
        } else {
            return Fail(key, "\"completed\" or \"skipped\"", *value);
        }
        return true;
    }

    bool Status(const char* key, ConsentStatus& out) {
        const Json* value = Find(key);
        if (!value) return true;
        const std::string text = value->is_string() ? value->get<std::string>() : std::string();
        for (ConsentStatus status : {ConsentStatus::Unknown, ConsentStatus::Required,
                                     ConsentStatus::NotRequired, ConsentStatus::Obtained}) {
            // Accepts the spelling ConsentStatusName gives, while the error text below lists the
            // spellings by hand, so a new status needs both the loop's list and that text
            // extended.
            if (text == ConsentStatusName(status)) {
                out = status;
                return true;
            }
        }
        return Fail(key, "\"unknown\", \"required\", \"notRequired\" or \"obtained\"", *value);
    }

    // The nested object under `key`, or null when absent; sets the error when it is no object.
    const Json* Object(const char* key) {
        const Json* value = Find(key);
        if (value && !value->is_object()) {
            error_ = Quoted(Path(key)) + " expects an object (got " + value->dump() + ")";
            failed_ = true;
            return nullptr;
        }
        return value;
    }
    // Tells an absent block from a malformed one, as Object returns null for both.
    bool failed() const { return failed_; }

private:
    const Json* Find(const char* key) const {
        auto it = block_.find(key);
        return it == block_.end() ? nullptr : &*it;
    }
    // Gives `banner.fill` inside a block and plain `initLatency` at the top level, with no leading
    // dot.
    std::string Path(const char* key) const { return path_.empty() ? key : path_ + "." + key; }
    bool Fail(const char* key, const char* expects, const Json& got) {
        error_ = Quoted(Path(key)) + " expects " + expects + " (got " + got.dump() + ")";
        failed_ = true;
        return false;
    }

    const Json& block_;
    std::string path_;
    std::string& error_;
    bool failed_ = false;
};

// Selects the list of keys a block may hold: `showFails` is accepted for an interstitial and
// refused for a banner.
enum class FormatKeys { Banner, FullScreen, Rewarded, Secondary };

bool ReadFormat(const Json& block, const char* name, FormatKeys keys, AdFormatBehaviour& out,
                std::string& error) {
    BlockReader reader(block, name, error);
    bool keysOk = false;
    switch (keys) {
        case FormatKeys::Banner:
            keysOk = reader.CheckKeys({"fill", "loadError", "latency"});
            break;
        case FormatKeys::FullScreen:
            keysOk = reader.CheckKeys(
                {"fill", "loadError", "latency", "showFails", "showError", "fullScreenDuration"});
            break;
        case FormatKeys::Rewarded:
            keysOk = reader.CheckKeys({"fill", "loadError", "latency", "showFails", "showError",
                                       "fullScreenDuration", "rewardedOutcome"});
            break;
        case FormatKeys::Secondary:
            keysOk = reader.CheckKeys({"fill", "loadError", "latency", "showFails", "showError",
                                       "fullScreenDuration", "rewardedOutcome", "initialised",
                                       "supported", "initError"});
            break;
    }
    // Reads the full common set for whichever kind, which is harmless: a key the kind disallows
    // has already failed above, and an absent one leaves its field as it was. Because && stops at
    // the first false, a later read cannot overwrite the first error.
    return keysOk && reader.Bool("fill", out.fill) && reader.Text("loadError", out.loadError) &&
           reader.Seconds("latency", out.latency) && reader.Bool("showFails", out.showFails) &&
           reader.Text("showError", out.showError) &&
           reader.Seconds("fullScreenDuration", out.fullScreenDuration) &&
           reader.Outcome("rewardedOutcome", out.rewardedOutcome);
}

bool ReadSecondary(const Json& block, SecondaryBehaviour& out, std::string& error) {
    // ReadFormat fills the base part of `out` and has already accepted the three extra keys, so
    // the second reader has no key check to repeat.
    if (!ReadFormat(block, "secondary", FormatKeys::Secondary, out, error)) return false;
    BlockReader reader(block, "secondary", error);
    return reader.Bool("initialised", out.initialised) && reader.Bool("supported", out.supported) &&
           reader.Text("initError", out.initError);
}

bool ReadConsent(const Json& block, ConsentBehaviour& out, std::string& error) {
    BlockReader reader(block, "consent", error);
    return reader.CheckKeys({"status", "consentError", "formAvailable", "formError",
                             "statusAfterForm", "latency"}) &&
           reader.Status("status", out.status) && reader.Text("consentError", out.consentError) &&
           reader.Bool("formAvailable", out.formAvailable) &&
           reader.Text("formError", out.formError) &&
           reader.Status("statusAfterForm", out.statusAfterForm) &&
           reader.Seconds("latency", out.latency);
}

// Only a regular file is read, and only up to kMaxFileBytes: opening without blocking and checking
// the opened file means a FIFO or a link to a device cannot stall or flood start-up.
bool ReadSmallRegularFile(const std::filesystem::path& file, std::string& text,
                          std::string& error) {
    const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot be read";
        return false;
    }
    struct stat info {};
    bool ok = fstat(fd, &info) == 0;
    if (ok && !S_ISREG(info.st_mode)) {
        error = "is not a regular file";
        ok = false;
    } else if (ok && static_cast<size_t>(info.st_size) > kMaxFileBytes) {
        error = "is larger than 1 MiB";
        ok = false;
    }
    if (ok) {
        // One byte more than the limit, so that a file of exactly 1048576 bytes can be told from
        // one that grew past it. The loop collects short reads and ends at end of file, on an
        // error or with the buffer full.
        text.resize(kMaxFileBytes + 1);
        size_t got = 0;
        ssize_t n = 0;
        while (got < text.size() && (n = read(fd, text.data() + got, text.size() - got)) > 0) {
            got += static_cast<size_t>(n);
        }
        text.resize(got);
        if (n < 0) {
            error = "cannot be read";
            ok = false;
        } else if (got > kMaxFileBytes) {  // grew while being read
            error = "is larger than 1 MiB";
            ok = false;
        }
    }
    // The failures after the open clear `ok` instead of returning, so the descriptor is closed on
    // those paths too.
    close(fd);
    return ok;
}

}  // namespace

const AdFormatBehaviour& AdsConfig::For(AdFormat format) const {
    switch (format) {
        case AdFormat::Banner:
            return banner;
        case AdFormat::MediumRectangle:
            return mrec;
        case AdFormat::Interstitial:
            return interstitial;
        case AdFormat::Rewarded:
            return rewarded;
        case AdFormat::AppOpen:
            return appOpen;
        // Placement lands here, but so do Consent and Initialization, which have no
        // AdFormatBehaviour of their own.
        default:
            return secondary;
    }
}

bool AdsConfig::FromJson(const nlohmann::json& json, AdsConfig& config, std::string& error) {
    if (!json.is_object()) {
        error = "the ads configuration expects an object (got " + json.dump() + ")";
        return false;
    }
    // Starts from the caller's values so that absent keys keep them. With `synchronousWorker` true
    // and a bad `consent.latency`, the first is already set in this copy when the error is found,
    // and the copy is dropped.
    AdsConfig result = config;
    BlockReader reader(json, "", error);
    if (!reader.CheckKeys({"synchronousWorker", "initLatency", "banner", "mrec", "interstitial",
                           "rewarded", "appOpen", "secondary", "consent"}) ||
        !reader.Bool("synchronousWorker", result.synchronousWorker) ||
        !reader.Seconds("initLatency", result.initLatency)) {
        return false;
    }
    struct FormatBlock {
        const char* name;
        FormatKeys keys;
        AdFormatBehaviour& out;
    };
    const FormatBlock formats[] = {
        {"banner", FormatKeys::Banner, result.banner},
        {"mrec", FormatKeys::Banner, result.mrec},
        {"interstitial", FormatKeys::FullScreen, result.interstitial},
        {"rewarded", FormatKeys::Rewarded, result.rewarded},
        {"appOpen", FormatKeys::FullScreen, result.appOpen},
    };
    for (const FormatBlock& format : formats) {
        const Json* block = reader.Object(format.name);
        // Needs testing before the null check: a null block without a failure means the key is
        // absent, and the format is skipped.
        if (reader.failed()) return false;
        if (block && !ReadFormat(*block, format.name, format.keys, format.out, error)) return false;
    }
    const Json* secondary = reader.Object("secondary");
    if (reader.failed()) return false;
    if (secondary && !ReadSecondary(*secondary, result.secondary, error)) return false;
    const Json* consent = reader.Object("consent");
    if (reader.failed()) return false;
    if (consent && !ReadConsent(*consent, result.consent, error)) return false;
    config = std::move(result);
    return true;
}

bool AdsConfig::FromFile(const std::filesystem::path& file, AdsConfig& config, std::string& error) {
    const std::string name = file.filename().string();
    std::string text;
    if (!ReadSmallRegularFile(file, text, error)) {
        error = name + ": " + error;
        return false;
    }
    Json json;
    // Passes the name on and returns the error as it comes; adding the prefix here, as the two
    // other branches do, would repeat it.
    if (!ParseJsonText(text, name, json, error)) return false;
    if (!FromJson(json, config, error)) {
        error = name + ": " + error;
        return false;
    }
    return true;
}

}  // namespace engine
