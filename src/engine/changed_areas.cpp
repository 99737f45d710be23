#include "engine/changed_areas.h"

#include <algorithm>
#include <limits>

namespace toy {

namespace {

// Beyond this many pairs of commands in the part of the lists that differs,
// matching them up would cost more than it saves: every command there
// counts as changed.
constexpr size_t kMostPairsToMatch = 128 * 128;

// Which commands of a and b (the parts of two lists between their common
// start and end) belong to a longest common sequence; the rest changed.
void match_longest_common(const std::vector<const DrawCommand*>& a, const std::vector<const DrawCommand*>& b,
                          std::vector<bool>& a_kept, std::vector<bool>& b_kept) {
  const size_t n = a.size(), m = b.size();
  // length[i][j]: the longest common sequence of a[i..] and b[j..].
  std::vector<uint16_t> length((n + 1) * (m + 1), 0);
  auto at = [m](size_t i, size_t j) { return i * (m + 1) + j; };
  for (size_t i = n; i-- > 0;)
    for (size_t j = m; j-- > 0;)
      length[at(i, j)] = *a[i] == *b[j] ? uint16_t(length[at(i + 1, j + 1)] + 1)
                                        : std::max(length[at(i + 1, j)], length[at(i, j + 1)]);
  for (size_t i = 0, j = 0; i < n && j < m;) {
    if (*a[i] == *b[j]) {
      a_kept[i++] = true;
      b_kept[j++] = true;
    } else if (length[at(i + 1, j)] >= length[at(i, j + 1)]) {
      ++i;
    } else {
      ++j;
    }
  }
}

}  // namespace

std::vector<Rect> joined(std::vector<Rect> rects, size_t most) {
  std::erase_if(rects, [](const Rect& r) { return area_of(r) <= 0; });
  // Overlapping rectangles become one, until none overlaps another.
  for (bool again = true; again;) {
    again = false;
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j)
        if (overlaps(rects[i], rects[j])) {
          rects[i] = united(rects[i], rects[j]);
          rects.erase(rects.begin() + std::ptrdiff_t(j));
          again = true;
          j = i;
        }
  }
  while (rects.size() > most) {
    size_t best_i = 0, best_j = 1;
    double best = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j) {
        const double growth = area_of(united(rects[i], rects[j])) - area_of(rects[i]) - area_of(rects[j]);
        if (growth < best) {
          best = growth;
          best_i = i;
          best_j = j;
        }
      }
    rects[best_i] = united(rects[best_i], rects[best_j]);
    rects.erase(rects.begin() + std::ptrdiff_t(best_j));
    // The joined rectangle may now overlap a third.
    rects = joined(std::move(rects), rects.size());
  }
  return rects;
}

std::optional<std::vector<Rect>> changed_areas(const DrawList& before, const DrawList& after,
                                               const TextSize& text_size) {
  const std::vector<DrawCommand>& a = before.commands();
  const std::vector<DrawCommand>& b = after.commands();
  size_t start = 0;
  while (start < a.size() && start < b.size() && a[start] == b[start]) ++start;
  size_t end = 0;  // commands alike at the end of both, after `start`
  while (end < a.size() - start && end < b.size() - start && a[a.size() - 1 - end] == b[b.size() - 1 - end]) ++end;

  std::vector<const DrawCommand*> a_mid, b_mid;
  for (size_t i = start; i < a.size() - end; ++i) a_mid.push_back(&a[i]);
  for (size_t i = start; i < b.size() - end; ++i) b_mid.push_back(&b[i]);
  std::vector<bool> a_kept(a_mid.size(), false), b_kept(b_mid.size(), false);
  if (!a_mid.empty() && !b_mid.empty() && a_mid.size() * b_mid.size() <= kMostPairsToMatch)
    match_longest_common(a_mid, b_mid, a_kept, b_kept);

  std::vector<Rect> rects;
  auto add_changed = [&](const std::vector<const DrawCommand*>& commands, const std::vector<bool>& kept) {
    for (size_t i = 0; i < commands.size(); ++i) {
      if (kept[i]) continue;
      const std::optional<Rect> r = command_bounds(*commands[i], text_size);
      if (!r) return false;
      rects.push_back(*r);
    }
    return true;
  };
  if (!add_changed(a_mid, a_kept) || !add_changed(b_mid, b_kept)) return std::nullopt;
  return joined(std::move(rects), kMostChangedAreas);
}

}  // namespace toy
