// The bytes of a parameter file from its source, and the source back from
// the bytes. The layout (record numbers, offsets, pair order) is the one the
// program's reader uses, from equilibrium/parameter_file.h; reals go through
// the program's codec.

#include <cmath>
#include <cstdio>

#include "equilibrium/parameter_file.h"
#include "parameter_source.h"
#include "platform/extended_codec.h"
#include "texts.h"

namespace rectify::files {

namespace {

constexpr std::size_t kRecord = kParameterRecordBytes;

// X(s) = nu(s) / sum of nu over the component's slots.
long double DerivedFraction(const ComponentGroups& component, std::size_t s) {
  long double total = 0;
  for (const auto& slot : component.slots) total += slot.multiplicity;
  return static_cast<long double>(component.slots[s].multiplicity) / total;
}

// Position of a group in the mixture list, counted from 1, which leaves 0 free to mean that the
// group is not in the mixture. DecodeParameterFile relies on that value to reject unknown groups.
int MixtureIndex(const ParameterSource& source, GroupId id) {
  for (std::size_t g = 0; g < source.groups.size(); ++g) {
    if (source.groups[g].id == id) return static_cast<int>(g) + 1;
  }
  return 0;
}

// A pair missing from the table stands for plus zero. The key is ordered, so (g, h) and (h, g) are
// separate entries.
long double Interaction(const ParameterSource& source, int g, int h) {
  const auto found = source.interaction.find({g, h});
  return found == source.interaction.end() ? 0.0L : found->second;
}

// Stricter than == for zeros and looser for NaN: plus and minus zero differ, while two NaNs are
// the same. A minus zero in a file thus survives being dumped and built again.
bool Same(long double a, long double b) {
  return (a == b && std::signbit(a) == std::signbit(b)) || (std::isnan(a) && std::isnan(b));
}

}  // namespace

// Starts from zeros and fills in only what the source holds, so filler bytes stay zero. Alongside
// the bytes it keeps a mask of those the program's reader uses, which DecodeParameterFile needs to
// tell differences that matter from those that do not. The source must be consistent: one selected
// slot per component and, for Unifac, one group list per component.
std::vector<std::uint8_t> EncodeParameterFile(const ParameterSource& source, std::vector<bool>* used) {
  const int n = source.componentCount();
  const int groups = static_cast<int>(source.groups.size());
  const std::size_t size = kRecord * ParameterFileRecords(source.method, n, groups);
  std::vector<std::uint8_t> bytes(size, 0);
  std::vector<bool> mask(size, false);
  auto mark = [&](std::size_t offset, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) mask[offset + k] = true;
  };
  // Writes and marks just the bytes of the number; the rest of its record stays zero and unmarked.
  auto real = [&](std::size_t offset, long double value) {
    EncodeExtended(value, &bytes[offset]);
    mark(offset, kExtendedBytes);
  };

  bytes[kRecord * kCountRecord] = static_cast<std::uint8_t>(n);
  mark(kRecord * kCountRecord, 1);
  // The selection: a length byte (not consulted by the reader), then one
  // digit per case component.
  const std::size_t selection = kRecord * kSelectionRecord;
  bytes[selection] = static_cast<std::uint8_t>(n);
  for (int i = 1; i <= n; ++i) {
    bytes[selection + static_cast<std::size_t>(i)] =
        static_cast<std::uint8_t>('0' + source.slots[static_cast<std::size_t>(i - 1)]);
  }
  // The mark starts one byte later than the data, because the length byte is written but not used.
  // For slots 1, 3, 2 the bytes are 3, '1', '3', '2', and the last three are marked.
  mark(selection + 1, static_cast<std::size_t>(n));

  if (source.method != ActivityModel::Unifac) {
    for (int i = 1; i <= n; ++i) {
      // Only pairs with i <= j are stored, the diagonal included. Three components give six: 1-1,
      // 1-2, 1-3, 2-2, 2-3 and 3-3.
      for (int j = i; j <= n; ++j) {
        const auto found = source.pairs.find({i, j});
        // A pair absent from the source is written as zeros. The array has room for four values,
        // of which only as many as the method stores per pair are used.
        const std::array<long double, 4> v = found == source.pairs.end() ? std::array<long double, 4>{} : found->second;
        const std::size_t first = PairRecord(source.method, n, i, j);
        for (std::size_t k = 0; k < RecordsPerPair(source.method); ++k) real(kRecord * (first + k), v[k]);
      }
    }
  } else {
    bytes[kRecord * kGroupCountRecord] = static_cast<std::uint8_t>(groups);
    mark(kRecord * kGroupCountRecord, 1);
    const std::size_t block = kRecord * kMixtureBlockRecord;
    const std::size_t letters = kRecord * kSubgroupLetterRecord;
    for (int g = 1; g <= groups; ++g) {
      const MixtureGroup& group = source.groups[static_cast<std::size_t>(g - 1)];
      // Groups are numbered from 1 in the record arithmetic but from 0 in the arrays inside a
      // block, hence both g and k.
      const std::size_t k = static_cast<std::size_t>(g - 1);
      bytes[block + kMixtureMainGroupOffset + k] = group.id.main;
      mark(block + kMixtureMainGroupOffset + k, 1);
      real(block + kMixtureGroupQOffset + kExtendedBytes * k, group.q);
      bytes[letters + k] = group.id.letter;
      mark(letters + k, 1);
    }
    for (int i = 1; i <= n; ++i) {
      const ComponentGroups& component = source.components[static_cast<std::size_t>(i - 1)];
      const int m = static_cast<int>(component.slots.size());
      // The arrays of this record are indexed from 1, unlike the vectors of the source, so the
      // loops below subtract 1 on the source side only.
      ComponentRecord record;
      record.GroupCount = static_cast<std::uint8_t>(m);
      for (int s = 1; s <= m; ++s) {
        const GroupSlot& slot = component.slots[static_cast<std::size_t>(s - 1)];
        record.MainGroup[s] = slot.id.main;
        record.GroupMultiplicity[s] = slot.multiplicity;
        record.SubgroupLetter[s] = static_cast<char>(slot.id.letter);
        record.GroupQ[s] = slot.q;
        record.GroupR[s] = slot.r;
        // Fractions given in the source take precedence; otherwise they follow from the
        // multiplicities.
        record.PureGroupFraction[s] = component.fractions ? (*component.fractions)[static_cast<std::size_t>(s - 1)]
                                                          : DerivedFraction(component, static_cast<std::size_t>(s - 1));
      }
      // a(s, t) between the component's own groups, from the mixture table.
      for (int s = 1; s <= m; ++s) {
        for (int t = 1; t <= m; ++t) {
          const auto stored = component.pureInteraction.find({s, t});
          // Slot numbers are local to the component and must be translated to mixture numbers. If
          // its slots 1 and 2 are mixture groups 2 and 5, its a(1, 2) is the mixture's a(2, 5),
          // unless the source states a value of its own for that pair.
          record.PureGroupInteraction[s][t] =
              stored != component.pureInteraction.end()
                  ? stored->second
                  : Interaction(source, MixtureIndex(source, component.slots[static_cast<std::size_t>(s - 1)].id),
                                MixtureIndex(source, component.slots[static_cast<std::size_t>(t - 1)].id));
        }
      }
      const std::size_t at = kRecord * ComponentBlockRecord(i);
      EncodeComponentRecord(record, &bytes[at]);
      // Only the first m entries of each array are marked. What lies beyond the group count is not
      // used by the reader, so a difference there is harmless.
      mark(at + kRecordGroupCountOffset, 1);
      const std::size_t slots = static_cast<std::size_t>(m);
      mark(at + kRecordMainGroupOffset, slots);
      mark(at + kRecordMultiplicityOffset, slots);
      mark(at + kRecordSubgroupLetterOffset, slots);
      mark(at + kRecordGroupQOffset, kExtendedBytes * slots);
      mark(at + kRecordGroupROffset, kExtendedBytes * slots);
      mark(at + kRecordPureGroupFractionOffset, kExtendedBytes * slots);
      // The interactions form rows of fixed length, so the m used values of each row are marked
      // separately and not as one run.
      for (int s = 1; s <= m; ++s) mark(at + PureInteractionOffset(s, 1), kExtendedBytes * slots);
    }
    for (int g = 1; g <= groups; ++g) {
      // All ordered pairs are written, the diagonal too, since a(g, h) and a(h, g) need not be
      // equal.
      for (int h = 1; h <= groups; ++h) real(kRecord * GroupInteractionRecord(n, groups, g, h), Interaction(source, g, h));
    }
  }
  if (used != nullptr) *used = std::move(mask);
  return bytes;
}

// Checks lengths step by step while it reads, then builds the file again from the result and
// reports in notes what would not come back identical. It throws FileError for two reasons: the
// bytes are not a valid file of this method, or they are readable but hold something the source
// text cannot state.
ParameterSource DecodeParameterFile(ActivityModel method, const std::vector<std::uint8_t>& bytes, const std::string& name,
                                    std::vector<std::string>& notes) {
  auto notRead = [&](const std::string& reason) { return FileError(SayBoth(texts::kNotAParameterFile, {name, reason})); };
  auto notExpressible = [&](const std::string& reason) {
    return FileError(SayBoth(texts::kNotExpressible, {name, reason}));
  };
  // The readers below index the bytes without a check, so a call covering their records must come
  // before them.
  auto need = [&](std::size_t records) {
    if (bytes.size() < kRecord * records) {
      throw notRead(SayBoth(texts::kFileShort, {std::to_string(bytes.size()), std::to_string(kRecord * records)}));
    }
  };
  auto real = [&](std::size_t offset) {
    const long double value = DecodeExtended(&bytes[offset]);
    // Infinities and NaNs are refused here, so every real that reaches the source is finite.
    if (!std::isfinite(value)) throw notExpressible(SayBoth(texts::kNotFinite, {std::to_string(offset)}));
    return value;
  };

  ParameterSource source;
  source.method = method;
  // The full length depends on the component count, and for Unifac on the group count as well.
  // Each of these is therefore read after a small check of its own, before the whole length can be
  // tested.
  need(1);
  const int n = bytes[0];
  if (n < 1 || n > kMaxComponents) throw notRead(SayBoth(texts::kBadCount, {std::to_string(n)}));
  need(2);
  for (int i = 1; i <= n; ++i) {
    const std::uint8_t c = bytes[kRecord * kSelectionRecord + static_cast<std::size_t>(i)];
    if (c < '1' || c > '4') {
      char text[8];
      std::snprintf(text, sizeof text, c >= 0x20 && c < 0x7f ? "'%c'" : "0x%02x", c);
      throw notRead(SayBoth(texts::kBadSelection, {text, std::to_string(i)}));
    }
    const int slot = c - '0';
    // Slot numbers must be distinct: the selection 1, 2, 1 is refused at its third digit.
    for (int earlier : source.slots) {
      if (earlier == slot) throw notExpressible(SayBoth(texts::kSlotSelectedTwice, {std::to_string(slot)}));
    }
    source.slots.push_back(slot);
  }
  source.components.resize(static_cast<std::size_t>(n));

  if (method != ActivityModel::Unifac) {
    need(ParameterFileRecords(method, n));
    for (int i = 1; i <= n; ++i) {
      for (int j = i; j <= n; ++j) {
        std::array<long double, 4> v{};
        const std::size_t first = PairRecord(method, n, i, j);
        for (std::size_t k = 0; k < RecordsPerPair(method); ++k) v[k] = real(kRecord * (first + k));
        // Pairs are kept even when all their values are zero, unlike the group interactions below.
        source.pairs[{i, j}] = v;
      }
    }
  } else {
    need(kGroupCountRecord + 1);
    const int groups = bytes[kRecord * kGroupCountRecord];
    if (groups < 1 || groups > kMaxGroups) throw notRead(SayBoth(texts::kBadGroupCount, {std::to_string(groups)}));
    need(ParameterFileRecords(ActivityModel::Unifac, n, groups));
    const std::size_t block = kRecord * kMixtureBlockRecord;
    const std::size_t letters = kRecord * kSubgroupLetterRecord;
    for (int g = 1; g <= groups; ++g) {
      const std::size_t k = static_cast<std::size_t>(g - 1);
      const GroupId id{bytes[block + kMixtureMainGroupOffset + k], bytes[letters + k]};
      // MixtureIndex returns the first match, so a second group with the same identity could never
      // be reached through it.
      if (MixtureIndex(source, id) != 0) throw notExpressible(SayBoth(texts::kMixtureGroupTwice, {GroupText(id)}));
      source.groups.push_back({id, real(block + kMixtureGroupQOffset + kExtendedBytes * k)});
    }
    // The mixture groups and their interactions have to be complete before the components are
    // read, because the component tables are compared with them.
    for (int g = 1; g <= groups; ++g) {
      for (int h = 1; h <= groups; ++h) {
        const long double a = real(kRecord * GroupInteractionRecord(n, groups, g, h));
        // Plus zero is what a missing entry means, so it is left out; minus zero is kept.
        if (!Same(a, 0.0L)) source.interaction[{g, h}] = a;
      }
    }
    for (int i = 1; i <= n; ++i) {
      const std::size_t at = kRecord * ComponentBlockRecord(i);
      const ComponentRecord record = DecodeComponentRecord(&bytes[at]);
      const int m = record.GroupCount;
      // The count bounds every loop over this record, so it is checked before any slot is used.
      if (m < 1 || m > kMaxGroups) {
        throw notRead(SayBoth(texts::kBadRecordGroupCount, {std::to_string(i), std::to_string(m)}));
      }
      ComponentGroups& component = source.components[static_cast<std::size_t>(i - 1)];
      for (int s = 1; s <= m; ++s) {
        const GroupId id{record.MainGroup[s], static_cast<std::uint8_t>(record.SubgroupLetter[s])};
        if (MixtureIndex(source, id) == 0) {
          throw notExpressible(SayBoth(texts::kSlotNotInMixture, {GroupText(id), std::to_string(i)}));
        }
        for (const auto& earlier : component.slots) {
          if (earlier.id == id) throw notExpressible(SayBoth(texts::kRecordGroupTwice, {GroupText(id), std::to_string(i)}));
        }
        const std::size_t k = static_cast<std::size_t>(s - 1);
        component.slots.push_back({id, record.GroupMultiplicity[s], real(at + kRecordGroupQOffset + kExtendedBytes * k),
                                   real(at + kRecordGroupROffset + kExtendedBytes * k)});
      }
      // The stored fractions and pure-group interactions are kept only where
      // they differ from what build derives.
      int total = 0;
      for (const auto& slot : component.slots) total += slot.multiplicity;
      std::vector<long double> fractions;
      // With a zero sum there is nothing to derive from, so the stored fractions are kept. The
      // test also keeps DerivedFraction from dividing by zero.
      bool derived = total > 0;
      for (int s = 1; s <= m; ++s) {
        const std::size_t k = static_cast<std::size_t>(s - 1);
        fractions.push_back(real(at + kRecordPureGroupFractionOffset + kExtendedBytes * k));
        // A mismatch does not end the loop, because the fractions are kept all together or not at
        // all and the list must be complete.
        derived = derived && Same(fractions.back(), DerivedFraction(component, k));
      }
      if (!derived) component.fractions = fractions;
      for (int s = 1; s <= m; ++s) {
        for (int t = 1; t <= m; ++t) {
          const long double stored = real(at + PureInteractionOffset(s, t));
          const long double mixture =
              Interaction(source, MixtureIndex(source, component.slots[static_cast<std::size_t>(s - 1)].id),
                          MixtureIndex(source, component.slots[static_cast<std::size_t>(t - 1)].id));
          // Only the entries that differ are kept. On the way back EncodeParameterFile takes the
          // others from the mixture table, so the source stays short without losing values.
          if (!Same(stored, mixture)) component.pureInteraction[{s, t}] = stored;
        }
      }
    }
  }

  // What a file built from this source would not reproduce.
  std::vector<bool> used;
  // The rebuilt file has the same counts as the one read, whose length has already been checked,
  // so it is never longer and the comparison stays within both.
  const std::vector<std::uint8_t> rebuilt = EncodeParameterFile(source, &used);
  std::size_t unusedDiffer = 0, usedDiffer = 0, firstUnused = 0, firstUsed = 0;
  for (std::size_t k = 0; k < rebuilt.size(); ++k) {
    if (rebuilt[k] == bytes[k]) continue;
    // A difference in a used byte is counted apart from one in filler, since each leads to a
    // different note. The first offset is recorded while the counter is still 0.
    if (used[k]) {
      if (usedDiffer++ == 0) firstUsed = k;
    } else if (unusedDiffer++ == 0) {
      firstUnused = k;
    }
  }
  // Both the byte and the record number count from 0.
  auto where = [](std::size_t k) {
    return "byte " + std::to_string(k) + ", record " + std::to_string(k / kRecord);
  };
  if (unusedDiffer > 0) {
    notes.push_back(std::to_string(unusedDiffer) +
                    " byte(s) that the program does not use are not zero (filler, the selection's length byte, "
                    "entries beyond the group counts; first at " +
                    where(firstUnused) + "); build writes zeros there, which the program reads the same way.");
  }
  if (usedDiffer > 0) {
    notes.push_back(std::to_string(usedDiffer) + " byte(s) of values the program reads are stored in a form other "
                    "than the standard 80-bit encoding of the same numbers (first at " +
                    where(firstUsed) + "); build writes the standard encoding.");
  }
  if (bytes.size() > rebuilt.size()) {
    notes.push_back("the file has " + std::to_string(bytes.size() - rebuilt.size()) +
                    " byte(s) after its last record, which the program ignores; build does not write them.");
  }
  return source;
}

}  // namespace rectify::files
