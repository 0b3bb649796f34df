// Block scan: the block-at-a-time searches behind skipping characters, taking tokens and passing
// the bytes two streams share, for any set of characters.
//
// A ScanSet is a CharSet prepared once for the searches; the caller keeps it as long as it
// searches for that set. Each search looks at the bytes it is given only (from `p` up to `end`,
// or `n` bytes from each start), never beyond, and reads no file. The forward searches return
// the first byte that stops them, or `end` when none does, and every one stops at a byte 26
// whatever the set holds: whether it ends the file is for the caller to decide. The counts take
// a byte 26 for a byte outside the set. On x86-64 the searches use SSE2, or AVX2 when the
// processor reports it (and BMI1 and POPCNT, which come with it) at run time; on arm64 NEON;
// elsewhere a plain loop. The variant is chosen once, on the first search (not before main), and
// each search calls the chosen variant's own through one table (scan_table.h). Every variant gives
// the same answer for the same bytes and set; SSE2 compares a set of more than kMaxRanges runs of
// bytes one byte at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "support/char_set.h"

enum class ScanVariant : std::uint8_t { kScalar, kSse2, kAvx2, kNeon };

// Whether this build and this processor can run the variant.
bool ScanVariantAvailable(ScanVariant variant);

// The variant the searches use: the fastest available one, unless UseScanVariant chose another.
ScanVariant ActiveScanVariant();

// Makes the searches use `variant`, which must be available (for tests and measurements).
void UseScanVariant(ScanVariant variant);

// A CharSet prepared for the searches: a copy of the set, the set as ranges of bytes (for SSE2)
// and as tables indexed by the low four bits of a byte (for AVX2 and NEON). Building one looks at
// all 256 bytes once.
class ScanSet {
 public:
  constexpr explicit ScanSet(const CharSet& set) : set_(set) {
    bool ranging = false;
    int rangeStart = 0;
    int ranges = 0;
    bool onePerNibble = true;
    bool nibbleTaken[16]{};
    for (int c = 0; c <= 256; ++c) {
      const auto b = static_cast<unsigned char>(c);
      const bool member = c < 256 && c != kEndByte && set.Contains(b);
      if (member) {
        memberBits_[b >> 6] |= std::uint64_t{1} << (b & 63);
        lowRows_[b & 15] |= b < 0x80 ? 1u << (b >> 4) : 0;
        highRows_[b & 15] |= b >= 0x80 ? 1u << ((b >> 4) - 8) : 0;
        onePerNibble = onePerNibble && b < 0x80 && !nibbleTaken[b & 15];
        nibbleTaken[b & 15] = true;
        byNibble_[b & 15] = b;
      }
      if (member && !ranging) rangeStart = c;
      if (!member && ranging) {
        // A byte b is in [start, c - 1] when b + bias, taken as signed, is at most limit.
        if (ranges < kMaxRanges) {
          rangeBias_[ranges] = static_cast<unsigned char>(0x80 - rangeStart);
          rangeLimit_[ranges] = static_cast<unsigned char>(0x80 + (c - 1 - rangeStart));
        }
        ++ranges;
      }
      ranging = member;
    }
    // The same for the others, the bytes outside the members (a byte 26 among them), when the
    // members are most bytes.
    bool othersOnePerNibble = true;
    bool otherTaken[16]{};
    for (int c = 0; c < 256; ++c) {
      const auto b = static_cast<unsigned char>(c);
      if (Member(b)) continue;
      othersOnePerNibble = othersOnePerNibble && b < 0x80 && !otherTaken[b & 15];
      otherTaken[b & 15] = true;
      othersByNibble_[b & 15] = b;
    }
    for (int n = 0; n < 16; ++n) {
      // A byte whose low four bits are not n never equals the entry n of a byte with them.
      if (!nibbleTaken[n]) byNibble_[n] = static_cast<unsigned char>(n ^ 1);
      if (!otherTaken[n]) othersByNibble_[n] = static_cast<unsigned char>(n ^ 1);
    }
    othersOnePerNibble_ = othersOnePerNibble;
    rangeCount_ = static_cast<std::uint8_t>(ranges <= kMaxRanges ? ranges : kTooManyRanges);
    onePerNibble_ = onePerNibble;
  }

  // The set it was prepared from.
  constexpr const CharSet& Set() const { return set_; }

  // At most this many ranges of bytes are compared a block at a time by SSE2; a set of more is
  // searched one byte at a time there.
  static constexpr int kMaxRanges = 8;
  static constexpr std::uint8_t kTooManyRanges = 0xFF;
  static constexpr unsigned char kEndByte = 26;

  // Whether `b` is a member: in the set and not a byte 26.
  constexpr bool Member(unsigned char b) const { return (memberBits_[b >> 6] >> (b & 63)) & 1; }

  // ---- below: the details the searches read, not for callers ----
  CharSet set_;
  std::uint64_t memberBits_[4]{};  // the members: the set without a byte 26
  std::uint8_t rangeCount_ = 0;    // runs of consecutive members, or kTooManyRanges
  unsigned char rangeBias_[kMaxRanges]{};
  unsigned char rangeLimit_[kMaxRanges]{};
  bool onePerNibble_ = false;           // every member below 0x80, no two share their low four bits
  unsigned char byNibble_[16]{};        // when onePerNibble_: the member with these low bits
  bool othersOnePerNibble_ = false;     // the same for the bytes that are not members
  unsigned char othersByNibble_[16]{};  // when othersOnePerNibble_: the other with these bits
  unsigned char lowRows_[16]{};         // bit h: the byte h * 16 + index is a member (h < 8)
  unsigned char highRows_[16]{};        // bit h: the byte (h + 8) * 16 + index is a member
};

// The first byte that is not in the set, or is a byte 26.
const unsigned char* SkipSetBytes(const ScanSet& set, const unsigned char* p,
                                  const unsigned char* end);

// The first byte that is in the set, or is a byte 26.
const unsigned char* FindSetOrEnd(const ScanSet& set, const unsigned char* p,
                                  const unsigned char* end);

// The first byte that is not in the set, or is a byte 26, as SkipSetBytes finds it; the line
// feeds among the bytes before it are added to `lineFeeds`.
const unsigned char* SkipSetBytesCountingLineFeeds(const ScanSet& set, const unsigned char* p,
                                                   const unsigned char* end,
                                                   std::int64_t& lineFeeds);

// What a stretch of bytes holds: its line feeds, and its starts: the bytes outside the set that
// follow a byte of it (a byte 26 counts as outside).
struct StretchCount {
  std::int64_t LineFeeds = 0;
  std::int64_t Starts = 0;
};

// Counts the bytes from `p` up to `end`; `afterMember` tells whether the byte before `p`, which
// is not read, is in the set (so that a first byte outside it is a start).
StretchCount CountStretch(const ScanSet& set, const unsigned char* p, const unsigned char* end,
                          bool afterMember);

// How many of the first `n` bytes of `a` and `b` are the same in both and in the set, before the
// first that is not (a byte 26 always stops it).
std::size_t SameSetPrefix(const ScanSet& set, const unsigned char* a, const unsigned char* b,
                          std::size_t n);

// The last byte from `p` up to `end` that is in the set, or nullptr when none is.
const unsigned char* FindLastSet(const ScanSet& set, const unsigned char* p,
                                 const unsigned char* end);

// The classes of a block of 64 bytes, bit i of each mask for byte i: the members of a set, the
// bytes 26 and the line feeds.
struct BlockMasks {
  std::uint64_t Members = 0;
  std::uint64_t Ends = 0;
  std::uint64_t LineFeeds = 0;
};
inline constexpr std::size_t kMaskedBlock = 64;

// The masks of `blocks` blocks of 64 bytes in a row from `p`, every byte of them readable, one
// for each block into `masks`.
void ClassifyBlocks(const ScanSet& set, const unsigned char* p, std::size_t blocks,
                    BlockMasks* masks);

// Where a walk of two strings' tokens side by side stands (WalkSameTokenBlocks): the bytes of
// each passed, alike; whether the last of them are a token's (false: blanks, or none); the
// tokens ended, each by a blank, in them; the blank after the last of those, when there is one;
// whether the walk met a difference, so that it goes no further.
struct PairWalk {
  std::size_t First = 0;
  std::size_t Second = 0;
  bool InToken = false;
  std::int64_t Tokens = 0;
  std::size_t FirstEnd = 0;
  std::size_t SecondEnd = 0;
  bool Stopped = false;
};

// Walks the tokens of the strings `a` and `b` side by side from where `walk` stands, a block of
// 64 bytes from each at a time, while both have 64 bytes left: a block passes while both hold
// blanks (members of the set) at the same places and the same bytes elsewhere (when `fold`, an
// ASCII capital equals its small letter); where one's blank run is longer, after blanks in both,
// that one goes on at its next byte outside the set; any other difference, and a byte 26 in
// either, stops the walk (at it; or, for one in the second after a blank run longer in the first,
// at the first's next token).
void WalkSameTokenBlocks(const ScanSet& set, const unsigned char* a, std::size_t sizeA,
                         const unsigned char* b, std::size_t sizeB, bool fold, PairWalk* walk);

// The line feeds among the bytes [p, end).
std::int64_t CountLineFeeds(const unsigned char* p, const unsigned char* end);

// Blanks, prepared: tab, line feed, carriage return and space.
inline constexpr ScanSet BlankScan{Blanks};

// Every byte as a set.
constexpr CharSet AllBytes() {
  char all[256]{};
  for (int c = 0; c < 256; ++c) all[c] = static_cast<char>(c);
  return CharSet(std::string_view(all, 256));
}

// Every byte, prepared: its members are every byte but a byte 26, so that SameSetPrefix with it
// finds the equal bytes up to the first difference or byte 26.
inline constexpr ScanSet AnyByteScan{AllBytes()};

// A set from PreparedScan, held: the ScanSet stays valid, and stays the set it was prepared
// from, as long as the handle lives, whatever other sets are prepared meanwhile.
class HeldScanSet {
 public:
  HeldScanSet(const HeldScanSet&) = delete;
  HeldScanSet& operator=(const HeldScanSet&) = delete;
  ~HeldScanSet();
  const ScanSet& operator*() const { return scan_; }
  const ScanSet* operator->() const { return &scan_; }

 private:
  friend HeldScanSet PreparedScan(const CharSet& set);
  HeldScanSet(const ScanSet& scan, int* holds) : scan_(scan), holds_(holds) {}
  const ScanSet& scan_;
  int* holds_;  // the count of the handles that hold the set, or nullptr for BlankScan
};

// `set` prepared: BlankScan for Blanks, any other set from the few sets prepared last, prepared
// anew (looking at all 256 bytes) only when it is not among them. Of those, the kPreparedSets
// last prepared are kept when no handle holds them; a set held is never replaced.
inline constexpr int kPreparedSets = 4;
HeldScanSet PreparedScan(const CharSet& set);

// The first byte that is not a blank.
inline const unsigned char* SkipBlankBytes(const unsigned char* p, const unsigned char* end) {
  return SkipSetBytes(BlankScan, p, end);
}

// The first byte that is a blank or a byte 26.
inline const unsigned char* FindBlankOrEnd(const unsigned char* p, const unsigned char* end) {
  return FindSetOrEnd(BlankScan, p, end);
}
