#include "export/core/items/text_advances.h"

#include <algorithm>

namespace ox {
namespace {

bool AdvanceFitsFloat(double value) { return static_cast<double>(static_cast<float>(value)) == value; }

}  // namespace

ToxAdvances::ToxAdvances(std::initializer_list<double> values) {
  reserve(values.size());
  for (double value : values) push_back(value);
}

ToxAdvances::ToxAdvances(const std::vector<double>& values) {
  reserve(values.size());
  for (double value : values) push_back(value);
}

ToxAdvances::ToxAdvances(const ToxAdvances& other)
    : narrow_(other.narrow_), wide_(other.wide_ ? std::make_unique<std::vector<double>>(*other.wide_) : nullptr) {}

ToxAdvances& ToxAdvances::operator=(const ToxAdvances& other) {
  if (this != &other) *this = ToxAdvances(other);
  return *this;
}

void ToxAdvances::reserve(std::size_t count) {
  if (wide_)
    wide_->reserve(count);
  else
    narrow_.reserve(count);
}

void ToxAdvances::Widen() {
  wide_ = std::make_unique<std::vector<double>>();
  wide_->reserve(std::max(narrow_.capacity(), narrow_.size() + 1));
  wide_->assign(narrow_.begin(), narrow_.end());
  narrow_ = std::vector<float>();
}

void ToxAdvances::push_back(double value) {
  if (!wide_ && !AdvanceFitsFloat(value)) Widen();
  if (wide_)
    wide_->push_back(value);
  else
    narrow_.push_back(static_cast<float>(value));
}

void ToxAdvances::assign(std::size_t count, double value) {
  clear();
  reserve(count);
  for (std::size_t i = 0; i < count; ++i) push_back(value);
}

void ToxAdvances::clear() {
  narrow_.clear();
  wide_.reset();
}

ToxAdvances::operator std::vector<double>() const {
  if (wide_) return *wide_;
  return std::vector<double>(narrow_.begin(), narrow_.end());
}

bool operator==(const ToxAdvances& a, const ToxAdvances& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

bool operator==(const ToxAdvances& a, const std::vector<double>& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

}  // namespace ox
