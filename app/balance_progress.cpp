/*
 * Draws a text bar by returning to the start of the line and writing over it, with redraws held
 * back by a steady clock.
 */
#include "app/balance_progress.h"

#include <ostream>
#include <string>

#include <fmt/format.h>

namespace app {
namespace {

constexpr int kWidth = 40;
constexpr auto kRedrawEvery = std::chrono::milliseconds(100);

}  // namespace

// Setting lastDrawn_ one interval back lets the first Update draw at once; it reads start_, which
// must stay declared before it.
ProgressBar::ProgressBar(std::ostream& out, int64_t total, bool enabled)
    : out_(out),
      total_(total),
      enabled_(enabled),
      start_(std::chrono::steady_clock::now()),
      lastDrawn_(start_ - kRedrawEvery) {}

void ProgressBar::Update(int64_t done) {
    done_ = done;
    if (!enabled_) return;
    const auto now = std::chrono::steady_clock::now();
    // The final count is drawn even inside the interval.
    if (now - lastDrawn_ < kRedrawEvery && done != total_) return;
    lastDrawn_ = now;
    Draw(done);
}

void ProgressBar::Done() {
    if (!enabled_) return;
    Draw(done_);
    out_ << '\n';
    out_.flush();
}

void ProgressBar::Draw(int64_t done) {
    // With 30 of 120 plays done, 40 * 30 / 120 fills 10 cells. A total of 0 shows a full bar; done
    // must stay within 0 and total, or a string length goes negative.
    const int filled = total_ > 0 ? static_cast<int>(kWidth * done / total_) : kWidth;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    out_ << fmt::format("\r[{}{}] {}/{} plays, {:.0f} per second ", std::string(filled, '#'),
                        std::string(kWidth - filled, '.'), done, total_,
                        seconds > 0 ? done / seconds : 0.0);
    out_.flush();
}

}  // namespace app
