#pragma once
// Whether a value equals one of the candidates that follow it, compared in
// order and stopping at the first equal one. No candidates: false. Texts
// compare exactly, letter case included.
namespace toy {

template <class V, class... Candidates>
bool equals_to_oneof(const V& value, const Candidates&... candidates) {
  return (... || (value == candidates));
}

}  // namespace toy
