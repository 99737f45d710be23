#pragma once
// Opens links through SDL, which hands them to the system's browser or store.
#include "engine/links.h"

namespace toy {

class SdlLinks : public LinkOpener {
 public:
  void open(const std::string& url) override;
};

}  // namespace toy
