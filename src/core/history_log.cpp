#include "core/history_log.h"

#include <utility>

namespace korvane {

namespace {
constexpr text_view kJoint = u"<br><br>";
}  // namespace

history_log& history_log::operator=(text log) {
  pages_.clear();
  pending_.clear();
  first_ = 0;
  stored_front_ = !log.empty();
  if (stored_front_) {
    pages_.push_back(std::move(log));
    pending_.push_back({0, nullptr});
  }
  joined_fresh_ = false;
  return *this;
}

void history_log::write_pending() const {
  for (size_t i = first_; i < pages_.size(); ++i) {
    pending_page& p = pending_[i];
    if (!p.form) continue;
    text page = p.form(text_view(pages_[i]).substr(0, p.body_length));
    page.append(pages_[i], p.body_length, text::npos);
    pages_[i] = std::move(page);
    p.form = nullptr;
  }
}

const text& history_log::str() const {
  if (!joined_fresh_) {
    write_pending();
    size_t size = 0;
    for (size_t i = first_; i < pages_.size(); ++i) size += pages_[i].size() + kJoint.size();
    joined_.clear();
    joined_.reserve(size);
    for (size_t i = pages_.size(); i-- > first_;) {
      joined_ += pages_[i];
      if (i > first_) joined_ += kJoint;
    }
    joined_fresh_ = true;
  }
  return joined_;
}

void history_log::clear() {
  pages_.clear();
  pending_.clear();
  first_ = 0;
  stored_front_ = false;
  joined_fresh_ = false;
}

void history_log::add_newest(text page) {
  pages_.push_back(std::move(page));
  pending_.push_back({0, nullptr});
  joined_fresh_ = false;
}

void history_log::add_newest(text_view body, page_form form, text_view tail) {
  text page;
  page.reserve(body.size() + tail.size());
  page.append(body).append(tail);
  pages_.push_back(std::move(page));
  pending_.push_back({body.size(), form});
  joined_fresh_ = false;
}

std::vector<text> history_log::newest_pages(size_t n) const {
  write_pending();
  const size_t first = pages_.size() - first_ > n ? pages_.size() - n : first_;
  return std::vector<text>(pages_.begin() + static_cast<std::ptrdiff_t>(first), pages_.end());
}

void history_log::drop_first() {
  ++first_;
  if (first_ < pages_.size() - first_) return;
  const auto dropped = static_cast<std::ptrdiff_t>(first_);
  pages_.erase(pages_.begin(), pages_.begin() + dropped);
  pending_.erase(pending_.begin(), pending_.begin() + dropped);
  first_ = 0;
}

void history_log::drop_oldest(text_view delimiter) {
  if (empty()) return;
  // A stored log may hold several results in its one page: the cut falls
  // inside it. A recorded page holds no "delimiter<br><br>", so otherwise
  // the last one is the joint before the oldest page.
  size_t at = text::npos;
  if (stored_front_) {
    text joint(delimiter);
    joint += kJoint;
    at = pages_[first_].rfind(joint);
  }
  if (at != text::npos) {
    pages_[first_].erase(at + delimiter.size());
  } else if (pages_.size() - first_ >= 2) {
    drop_first();
    stored_front_ = false;
  } else {
    return;
  }
  joined_fresh_ = false;
}

}  // namespace korvane
