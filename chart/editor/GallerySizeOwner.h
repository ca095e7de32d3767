#pragma once
// An owner of the series gallery that remembers the size the gallery should
// open at: the chart editor form, which lives above the gallery's library.
// Both sizes above 0 replace the size the caller asked for.
#include <cstdint>

class TGallerySizeOwner {
public:
  virtual int32_t RememberedGalleryWidth() const = 0;
  virtual int32_t RememberedGalleryHeight() const = 0;

protected:
  ~TGallerySizeOwner() = default;
};
