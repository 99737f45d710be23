#pragma once
// Memory for pictures comes and goes in blocks of megabytes (a decoded
// picture, its shrunk copy, a texture). By default glibc raises the size at
// which it maps a block of its own each time such a block is freed, so that
// later blocks come from the heap, where what is freed stays with the
// process: its peak then keeps pictures long gone. This keeps every block
// of a quarter megabyte or more mapped on its own, and given back to the
// system as soon as it is freed. Elsewhere it does nothing.
namespace toy {

void give_large_blocks_back();

}  // namespace toy
