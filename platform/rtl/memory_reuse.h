// A process-wide choice of the allocator, for programs to make once at start: freed blocks stay
// in the process for later allocations instead of going back to the system (blocks up to 32 MiB
// come from the heap, and up to 256 MiB may stay free at its top). An export makes and frees
// buffers of a page image's size for every page; given back, each is mapped and faulted in anew
// page after page, and on a virtual machine those faults cost as much as drawing the page.
// What a program allocates at its highest stays the same; what it holds after may be more.
#pragma once

namespace platform {

void KeepFreedMemoryForReuse();

}  // namespace platform
