#pragma once

// Why the model refused a result, by the name the page's texts use for it: the panel and the
// plots say it in the page's language (web/texts.js).
#include <optional>
#include <string>

#include "cochlea/finite_results.h"

inline std::string RefusalName(std::optional<tartini::cochlea::Refusal> refusal) {
  using tartini::cochlea::Refusal;
  if (!refusal) return "";
  switch (*refusal) {
    case Refusal::kUnsettled:
      return "unsettled";
    case Refusal::kNoEmission:
      return "noEmission";
    case Refusal::kNotFinite:
      return "notFinite";
  }
  return "";
}
