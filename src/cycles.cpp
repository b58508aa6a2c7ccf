// Cycle counts: the CPU12's count of an instruction in the form it was assembled in.
#include <functional>

#include "cycles12.h"
#include "funcs12.h"

int cycles_of(const oper& row, form f) {
    std::less<const oper*> before;  // a total order, even for a row of another table
    if (before(&row, table.data()) || !before(&row, table.data() + table.size())) return 0;
    auto at = static_cast<std::size_t>(&row - table.data());
    const cycle_row& counts = cycle_rows[at];
    // An alias written as another instruction records that instruction's form, and an error
    // may stop the encoder before it records one: both count as the row's first form.
    int n = counts.count[static_cast<std::size_t>(f)].taken;
    if (n == 0) n = counts.count[static_cast<std::size_t>(counts.first)].taken;
    return n;
}

// The CPU's postbyte map: rr0nnnnn 5-bit constant, rr1pnnnn automatic increment or
// decrement, 111rr0zs 9-bit (z 0) or 16-bit (z 1, s 0) constant, 111rr011 [n16,r],
// 111rr1aa accumulator offset, 111rr111 [D,r].
form postbyte_form(int xb) {
    if ((xb & 0x20) == 0 || (xb & 0xE0) != 0xE0) return form::idx;
    if ((xb & 0x04) == 0) {
        if ((xb & 0x02) == 0) return form::idx1;
        return (xb & 0x01) == 0 ? form::idx2 : form::idx2_ind;
    }
    return (xb & 0x03) == 0x03 ? form::d_ind : form::idx;
}
