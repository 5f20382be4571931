/*
 * Fills, copies and compares a list of advances that lives in one of two stores: whole_ until a
 * value does not fit it, then wide_ alone. A non-null wide_ marks the switch, and only clear, or
 * assigning another list, leads back to the compact store.
 */
#include "export/core/items/text_advances.h"

#include <algorithm>

namespace ox {

ToxAdvances::ToxAdvances(std::initializer_list<double> values) {
  reserve(values.size());
  for (double value : values) push_back(value);
}

ToxAdvances::ToxAdvances(const std::vector<double>& values) {
  reserve(values.size());
  for (double value : values) push_back(value);
}

ToxAdvances::ToxAdvances(const ToxAdvances& other)
    : whole_(other.whole_), wide_(other.wide_ ? std::make_unique<std::vector<double>>(*other.wide_) : nullptr) {}

ToxAdvances& ToxAdvances::operator=(const ToxAdvances& other) {
  // The copy is finished before the move, so a failed allocation leaves this list as it was.
  if (this != &other) *this = ToxAdvances(other);
  return *this;
}

void ToxAdvances::PushWide(double value) {
  if (!wide_) {
    // The first advance that is no whole 16-bit number: all of them become doubles.
    wide_ = std::make_unique<std::vector<double>>();
    // Takes over the room reserved earlier, with at least one place for the value about to be
    // added.
    wide_->reserve(std::max(whole_.capacity(), whole_.size() + 1));
    wide_->assign(whole_.begin(), whole_.end());
    // A fresh vector gives the memory back, which clear() would not.
    whole_ = std::vector<std::int16_t>();
  }
  wide_->push_back(value);
}

void ToxAdvances::assign(std::size_t count, double value) {
  clear();
  reserve(count);
  for (std::size_t i = 0; i < count; ++i) push_back(value);
}

void ToxAdvances::clear() {
  whole_.clear();
  wide_.reset();
}

ToxAdvances::operator std::vector<double>() const {
  if (wide_) return *wide_;
  return std::vector<double>(whole_.begin(), whole_.end());
}

bool operator==(const ToxAdvances& a, const ToxAdvances& b) {
  // Compares values, not stores: a -0 held in wide_ equals a 0 held in whole_.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

bool operator==(const ToxAdvances& a, const std::vector<double>& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

}  // namespace ox
