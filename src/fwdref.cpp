// The forward-reference log: statements that used a symbol before its definition,
// recorded in pass 1 and recognised again in pass 2 so they keep their size.
#include "funcs12.h"

void fwdinit() {}

void fwdmark() { Fwd_log.push_back(fref{Cfn, Line_num, Src_id}); }

void fwdnext() {
    if (Fwd_next < Fwd_log.size()) {
        Ffn = Fwd_log[Fwd_next].f_fno;
        F_ref = Fwd_log[Fwd_next].f_line;
        F_src = Fwd_log[Fwd_next].f_src;
        Fwd_next++;
    }
    if (Debug) Lprintf(strf("Next Fwd ref: %d,%d\n", Ffn, static_cast<int>(F_ref)));
}

void fwdreinit() {
    Line_num = 0;
    Cfn = 0;
    Src_id = 0;
    Src_count = 0;
    if (Pass != 2) return;
    fwdmark();  // the end entry: file 0 matches no statement, so replay stops there
    Fwd_next = 0;
    fwdnext();
}
