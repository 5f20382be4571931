// The advance of each character of a text item, in page pixels. A metafile's advances are
// whole numbers scaled by its mapping, nearly always whole pixels, and a long document holds
// tens of thousands of them until it ends: they are kept as 16-bit numbers while every one is
// a whole number in their range, and all as doubles from the first that is not, so that a read
// gives back the very double that was stored.
//
// Reads as a std::vector<double> does (size, index, iteration) and converts to one.
#pragma once

#include <cmath>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <vector>

namespace ox {

class ToxAdvances {
 public:
  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = double;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = double;

    const_iterator() = default;
    const_iterator(const ToxAdvances* owner, std::size_t index) : owner_(owner), index_(index) {}

    double operator*() const { return (*owner_)[index_]; }
    double operator[](difference_type n) const { return (*owner_)[index_ + static_cast<std::size_t>(n)]; }
    const_iterator& operator++() {
      ++index_;
      return *this;
    }
    const_iterator operator++(int) {
      const const_iterator was = *this;
      ++index_;
      return was;
    }
    const_iterator& operator--() {
      --index_;
      return *this;
    }
    const_iterator operator--(int) {
      const const_iterator was = *this;
      --index_;
      return was;
    }
    const_iterator& operator+=(difference_type n) {
      index_ += static_cast<std::size_t>(n);
      return *this;
    }
    const_iterator& operator-=(difference_type n) {
      index_ -= static_cast<std::size_t>(n);
      return *this;
    }
    friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
    friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
    friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
      return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.index_ == b.index_; }
    friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.index_ <=> b.index_; }

   private:
    const ToxAdvances* owner_ = nullptr;
    std::size_t index_ = 0;
  };
  using iterator = const_iterator;
  using value_type = double;
  using size_type = std::size_t;

  ToxAdvances() = default;
  ToxAdvances(std::initializer_list<double> values);
  ToxAdvances(const std::vector<double>& values);  // NOLINT(google-explicit-constructor): stands for the vector
  ToxAdvances(const ToxAdvances& other);
  ToxAdvances(ToxAdvances&&) noexcept = default;
  ToxAdvances& operator=(const ToxAdvances& other);
  ToxAdvances& operator=(ToxAdvances&&) noexcept = default;
  ~ToxAdvances() = default;

  std::size_t size() const { return wide_ ? wide_->size() : whole_.size(); }
  bool empty() const { return size() == 0; }
  double operator[](std::size_t index) const { return wide_ ? (*wide_)[index] : whole_[index]; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

  void reserve(std::size_t count) {
    if (wide_)
      wide_->reserve(count);
    else
      whole_.reserve(count);
  }
  // Inline: a page's text appends hundreds of thousands of advances.
  void push_back(double value) {
    if (!wide_ && IsWhole16(value))
      whole_.push_back(static_cast<std::int16_t>(value));
    else
      PushWide(value);
  }
  // Appends `count` advances, the i-th being valueAt(i) (called again for the first that is no
  // whole 16-bit number): the store grows once instead of being checked for every value.
  template <class ValueAt>
  void append(std::size_t count, ValueAt valueAt) {
    std::size_t i = 0;
    if (!wide_) {
      const std::size_t base = whole_.size();
      whole_.resize(base + count);
      for (; i < count; ++i) {
        const double value = valueAt(i);
        if (!IsWhole16(value)) {
          whole_.resize(base + i);
          break;
        }
        whole_[base + i] = static_cast<std::int16_t>(value);
      }
    }
    for (; i < count; ++i) push_back(valueAt(i));
  }
  void assign(std::size_t count, double value);
  void clear();

  operator std::vector<double>() const;  // NOLINT(google-explicit-constructor): read where a vector is asked for

  friend bool operator==(const ToxAdvances& a, const ToxAdvances& b);
  friend bool operator==(const ToxAdvances& a, const std::vector<double>& b);

 private:
  // A whole number that a 16-bit integer gives back as the same double (not -0, not NaN).
  static bool IsWhole16(double value) {
    return value >= -32768.0 && value <= 32767.0 && value == static_cast<double>(static_cast<std::int16_t>(value)) &&
           (value != 0 || !std::signbit(value));
  }
  void PushWide(double value);

  std::vector<std::int16_t> whole_;            // while every advance is a whole number in range
  std::unique_ptr<std::vector<double>> wide_;  // from the first that is not
};

}  // namespace ox
