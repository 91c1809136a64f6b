// The one scan of a FormatText's descriptors that writing, reading and the
// build-time check of item kinds all follow.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "console/format_text.h"

namespace console {

// The repeat counts of the groups a scan of a FormatText stands in: at a
// group's "(" the scan enters it; at its ")" the scan goes back to just after
// the "(" while repetitions remain.
class GroupRepeats {
 public:
  // Where a scan resumes after the final ")" with items left (reversion).
  static constexpr int reversion_index(const FormatText& format) {
    return format.reversion_start() >= 0 ? format.reversion_start() : 0;
  }

  constexpr void enter(int open_index, int repeat) {
    groups_[static_cast<std::size_t>(depth_++)] = Group{open_index, repeat};
  }

  // At a group's ")": the index to continue at, or -1 when the group is done.
  constexpr int leave() {
    Group& g = groups_[static_cast<std::size_t>(depth_ - 1)];
    if (--g.left > 0) return g.open + 1;
    --depth_;
    return -1;
  }

  constexpr void reset() { depth_ = 0; }

 private:
  struct Group {
    int open = 0;
    int left = 0;  // repetitions still to do, this one included
  };
  std::array<Group, FormatText::max_depth + 1> groups_{};
  int depth_ = 0;
};

// One step of a scan of a FormatText over a list of items (values written or
// variables read).
struct WalkStep {
  enum class What : std::uint8_t {
    descriptor,  // a literal, nX, "/", "$" or BN to act on
    item,        // a data descriptor meets the item of that index
    reversion,   // the final ")" with items left: a new record, scan resumed
    done,        // the scan ends here (no item left, or no item taken)
  };
  What what = What::done;
  const Descriptor* descriptor = nullptr;  // for descriptor and item
  std::size_t item = 0;                    // for item
};

// The scan of the descriptors that writing and reading both follow: data
// descriptors take the items in order, each repeated r times; group repeats;
// ":" stops when no item remains; after the final ")" with items left the
// scan reverts, unless a whole pass took no item.
class DescriptorWalk {
 public:
  constexpr DescriptorWalk(FormatText format, std::size_t items) : format_(format), items_(items) {}

  constexpr WalkStep next() {
    for (;;) {
      if (repeats_left_ > 0) {
        if (next_item_ >= items_) return {};
        const Descriptor* d = &format_[index_];
        if (--repeats_left_ == 0) ++index_;
        took_item_ = true;
        return {WalkStep::What::item, d, next_item_++};
      }
      if (index_ >= format_.size()) {
        if (next_item_ >= items_ || !took_item_) return {};
        groups_.reset();
        index_ = GroupRepeats::reversion_index(format_);
        took_item_ = false;
        return {WalkStep::What::reversion, nullptr, 0};
      }
      const Descriptor& d = format_[index_];
      switch (d.kind) {
        case DescriptorKind::colon:
          if (next_item_ >= items_) return {};
          ++index_;
          break;
        case DescriptorKind::group_open:
          groups_.enter(index_, d.repeat);
          ++index_;
          break;
        case DescriptorKind::group_close:
          if (const int back = groups_.leave(); back >= 0) {
            index_ = back;
          } else {
            ++index_;
          }
          break;
        case DescriptorKind::integer:
        case DescriptorKind::fixed:
        case DescriptorKind::general:
        case DescriptorKind::text:
          repeats_left_ = d.repeat;
          break;
        default:
          ++index_;
          return {WalkStep::What::descriptor, &d, 0};
      }
    }
  }

 private:
  FormatText format_;
  std::size_t items_;
  std::size_t next_item_ = 0;
  bool took_item_ = false;  // since the start or the last reversion
  int index_ = 0;
  int repeats_left_ = 0;
  GroupRepeats groups_;
};

}  // namespace console
