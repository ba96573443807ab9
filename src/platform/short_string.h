#pragma once
// Length-limited text held without allocation. The limit counts characters,
// not bytes: the texts are UTF-8 in memory and a Cyrillic letter takes two
// bytes there, but one byte in the code page of the files and the console.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace rectify {

// Number of characters of a UTF-8 text (continuation bytes not counted).
constexpr std::size_t Utf8Length(std::string_view text) {
  std::size_t n = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0u) != 0x80u) ++n;
  }
  return n;
}

template <std::size_t MaxChars>
class ShortString {
 public:
  constexpr ShortString() = default;
  ShortString(std::string_view text) { Assign(text); }  // NOLINT: implicit by design
  ShortString& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }

  // Keeps at most MaxChars characters of text; the rest is cut off.
  void Assign(std::string_view text) {
    std::size_t chars = 0, bytes = 0;
    while (bytes < text.size()) {
      std::size_t next = bytes + 1;
      while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0u) == 0x80u) ++next;
      if (chars == MaxChars || next > kBytes) break;
      bytes = next;
      ++chars;
    }
    text.copy(data_.data(), bytes);
    size_ = bytes;
  }

  std::string_view view() const { return {data_.data(), size_}; }
  operator std::string_view() const { return view(); }  // NOLINT
  std::string str() const { return std::string(view()); }
  bool empty() const { return size_ == 0; }
  friend bool operator==(const ShortString& a, const ShortString& b) { return a.view() == b.view(); }
  friend bool operator==(const ShortString& a, std::string_view b) { return a.view() == b; }

 private:
  static constexpr std::size_t kBytes = 4 * MaxChars;
  std::array<char, kBytes> data_{};
  std::size_t size_ = 0;
};

}  // namespace rectify
