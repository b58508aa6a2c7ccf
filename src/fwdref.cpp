// The forward-reference log: statements that used a symbol before its definition,
// recorded in pass 1 and recognised again in pass 2 so they keep their size.
#include "funcs12.h"

void fwdinit() {}

void fwdmark() { Fwd_log.push_back(fref{Cfn, Line_num, Src_id, Term_num, Line_piece}); }

void fwdnext() {
    if (Fwd_next < Fwd_log.size()) {
        Ffn = Fwd_log[Fwd_next].f_fno;
        F_ref = Fwd_log[Fwd_next].f_line;
        F_src = Fwd_log[Fwd_next].f_src;
        F_term = Fwd_log[Fwd_next].f_term;
        F_piece = Fwd_log[Fwd_next].f_piece;
        Fwd_next++;
    }
    if (Debug) Lprintf(strf("Next Fwd ref: %d,%d\n", Ffn, static_cast<int>(F_ref)));
}

void fwdreinit() {
    Line_num = 0;
    Cfn = 0;
    Src_id = 0;
    Src_count = 0;
    Term_num = 0;
    Line_piece = 0;
    if (Pass != 2) return;
    fwdmark();  // the end entry: file 0 matches no statement, so replay stops there
    Fwd_next = 0;
    fwdnext();
}

// A line whose terms did not take all of its entries (its reading differed from pass 1) must
// not hold up the entries of the lines after it.
void fwdskip() {
    if (Pass != 2) return;  // pass 1 returns before the loop saves any register
    while (Fwd_next < Fwd_log.size() && Ffn == Cfn && F_ref == Line_num && F_src == Src_id &&
           F_piece == Line_piece)
        fwdnext();
}
