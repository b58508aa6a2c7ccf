// The symbol table and the mnemonic lookup.
#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#include "funcs12.h"

int hash(const char* s) {
    int16_t sum = 0;
    for (; *s; s++) sum = static_cast<int16_t>(sum + static_cast<signed char>(*s));
    // Names with bytes above 127 can sum below zero; fold them into the table too.
    int bucket = sum % HASHSIZE;
    return bucket < 0 ? bucket + HASHSIZE : bucket;
}

void* big_block(std::size_t bytes) {
    constexpr std::size_t HUGE = std::size_t{1} << 21;
    if (bytes < HUGE) {
        if (void* p = std::malloc(bytes == 0 ? 1 : bytes)) return p;
        throw std::bad_alloc();
    }
    bytes = (bytes + HUGE - 1) & ~(HUGE - 1);
    void* p = std::aligned_alloc(HUGE, bytes);
    if (p == nullptr) throw std::bad_alloc();
    ::madvise(p, bytes, MADV_HUGEPAGE);
    return p;
}

namespace {

// Records come in blocks that never move, built one by one as they are taken: a first block
// of 128 KiB, so that a small program stays small, then blocks of one large page each, as a
// large table is read at random.
constexpr std::size_t FIRST_BLOCK = 4096;
constexpr std::size_t SYM_BLOCK = (std::size_t{1} << 21) / sizeof(nlist);
constexpr std::size_t TEXT_BLOCK = 65536;  // bytes per block of name texts

// Bytes as a little-endian number, whatever the machine's order.
template <class T>
T load_le(const char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::big) {
        if constexpr (sizeof v == 8)
            v = __builtin_bswap64(v);
        else
            v = __builtin_bswap32(v);
    }
    return v;
}

// A string hash with constant cost per 8 bytes; the name sum of hash() gathers similar
// names into the same few buckets. Every byte is read, the short tails through two
// overlapping loads, so that names of one length hash alike only by chance.
uint32_t name_key(const char* p, std::size_t n) {
    uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
    const char* end = p + n;
    uint64_t w = 0;
    if (n >= 8) {
        for (; end - p > 8; p += 8) {
            h = (h ^ load_le<uint64_t>(p)) * 0xBF58476D1CE4E5B9ull;
            h ^= h >> 29;
        }
        w = load_le<uint64_t>(end - 8);  // the last 1 to 8 bytes, as the last 8
    } else if (n >= 4) {
        w = load_le<uint32_t>(p) | uint64_t{load_le<uint32_t>(end - 4)} << 32;
    } else if (n > 0) {
        auto byte = [](char c) { return uint64_t{static_cast<unsigned char>(c)}; };
        w = byte(p[0]) | byte(p[n / 2]) << 8 | byte(p[n - 1]) << 16;
    }
    h = (h ^ w) * 0x94D049BB133111EBull;
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    return static_cast<uint32_t>(h ^ (h >> 32));
}

// With --ignore-case a name is hashed and compared as its lower-case form; the record keeps
// the name as first written. Fold is a template argument, so that the default paths carry
// no test of the option.
std::string& folded(const char* p, std::size_t n) {
    static std::string hold;  // keeps its room from name to name
    hold.assign(p, n);
    for (char& c : hold) c = mapdn(c);
    return hold;
}

template <bool Fold>
uint32_t name_key(const std::string& name) {
    if constexpr (Fold) {
        const std::string& f = folded(name.data(), name.size());
        return name_key(f.data(), f.size());
    }
    return name_key(name.data(), name.size());
}

template <bool Fold>
bool same_name(std::string_view a, const std::string& b) {
    if constexpr (!Fold) return a == b;
    return same_ignoring_case(a, b);
}

// The first block, aligned for its records (big_block aligns only its large blocks).
nlist* first_block() {
    void* p = std::aligned_alloc(alignof(nlist), FIRST_BLOCK * sizeof(nlist));
    if (p == nullptr) throw std::bad_alloc();
    return static_cast<nlist*>(p);
}

nlist& record(uint32_t number) {
    if (number < FIRST_BLOCK) return Symtab.records[0].get()[number];
    std::size_t n = number - FIRST_BLOCK;
    return Symtab.records[1 + n / SYM_BLOCK].get()[n % SYM_BLOCK];
}

// The slot that holds the name, or the empty slot where it would go.
template <bool Fold>
sym_slot* find_slot(const std::string& name, uint32_t key) {
    auto& slots = Symtab.slots;
    std::size_t mask = slots.size() - 1;
    for (std::size_t i = key & mask;; i = (i + 1) & mask) {
        sym_slot& s = slots[i];
        if (s.number == 0) return &s;
        if (s.key == key && same_name<Fold>(record(s.number - 1).name(), name)) return &s;
    }
}

// Doubles the index and moves every slot: rare, so kept out of define.
[[gnu::noinline]] void rehash_index() {
    auto& slots = Symtab.slots;
    std::vector<sym_slot, big_alloc<sym_slot>> old(slots.empty() ? 1024 : slots.size() * 2,
                                                   sym_slot{0, 0});
    old.swap(slots);
    std::size_t mask = slots.size() - 1;
    for (const sym_slot& s : old) {
        if (s.number == 0) continue;
        std::size_t i = s.key & mask;
        while (slots[i].number != 0) i = (i + 1) & mask;
        slots[i] = s;
    }
}

// Keeps the index at most three quarters full: a probe seldom leaves the cache line it
// starts in, and a large table needs half the room of one kept half full. True when the
// slots moved.
[[gnu::always_inline]] inline bool grow_index() {
    const auto& slots = Symtab.slots;
    if (!slots.empty() && (Symtab.count + 1) * 4 <= slots.size() * 3) return false;
    rehash_index();
    return true;
}

// The name inside the record when it fits, else in the name store.
[[gnu::always_inline]] inline void store_text(nlist& r, const std::string& name) {
    r.size = static_cast<uint32_t>(name.size());
    if (name.size() <= sizeof r.inside) {
        std::memcpy(r.inside, name.data(), name.size());
        r.text = r.inside;
        return;
    }
    if (name.size() > Symtab.text_room) {
        std::size_t size = std::max(TEXT_BLOCK, name.size());
        Symtab.texts.push_back(std::make_unique<char[]>(size));
        Symtab.text_next = Symtab.texts.back().get();
        Symtab.text_room = size;
    }
    std::memcpy(Symtab.text_next, name.data(), name.size());
    r.text = Symtab.text_next;
    Symtab.text_next += name.size();
    Symtab.text_room -= name.size();
}

nlist* found(uint32_t slot) {
    if (slot == 0) return nullptr;
    return &record(slot - 1);
}

// The record number + 1 of a name, 0 for none: for a definition first the one at the
// cursor, then through the index. A definition found through the index moves the cursor
// behind it. When the index was searched, *where is the slot it ended on and *key the
// name's hash.
template <bool Fold>
uint32_t find(const std::string& name, bool definition, sym_slot** where = nullptr,
              uint32_t* key = nullptr) {
    uint32_t c = Symtab.cursor;
    if (definition && c < Symtab.count) {
        nlist& r = record(c);
        if (same_name<Fold>(r.name(), name)) {
            Symtab.cursor = c + 1;
            return c + 1;
        }
    }
    if (Symtab.slots.empty()) return 0;
    uint32_t k = name_key<Fold>(name);
    sym_slot* s = find_slot<Fold>(name, k);
    if (where != nullptr) {
        *where = s;
        *key = k;
    }
    uint32_t slot = s->number;
    if (definition && slot != 0) Symtab.cursor = slot;
    return slot;
}

template <bool Fold>
nlist* look(const std::string& name, bool definition, sym_slot** where = nullptr,
            uint32_t* key = nullptr) {
    nlist* np = found(find<Fold>(name, definition, where, key));
    if (np != nullptr) {
        Last_sym = np->def;
        return np;
    }
    Last_sym = 0;
    if (Pass == 2) error(strf("Symbol %s is undefined.", name.c_str()));
    return nullptr;
}

constexpr std::size_t TERM_BLOCK = 65536;  // entries per block of the term log
constexpr std::size_t TERM_AHEAD = 8;      // how far ahead pass 2 fetches the records
// A log entry with this bit holds the low bits of a name's hash instead of a record number
// (a name pass 1 did not find); a table never holds 2^31 records.
constexpr uint32_t TERM_HASH = uint32_t{1} << 31;

uint32_t& term_entry(std::size_t i) { return Symtab.terms[i / TERM_BLOCK][i % TERM_BLOCK]; }

template <bool Fold>
nlist* term(const std::string& name) {
    auto& t = Symtab;
    if (Pass == 1) {
        sym_slot* where = nullptr;  // a lookup always goes through the index
        uint32_t key = 0;
        nlist* np = look<Fold>(name, false, &where, &key);
        if (t.n_terms == t.terms.size() * TERM_BLOCK)
            t.terms.push_back(std::make_unique_for_overwrite<uint32_t[]>(TERM_BLOCK));
        // A name not yet defined leaves its hash, so that pass 2 can fetch its index slot.
        term_entry(t.n_terms++) = where == nullptr ? 0
                                  : np != nullptr  ? where->number
                                                   : TERM_HASH | key;
        return np;
    }
    std::size_t i = t.term_at++;
    if (i + TERM_AHEAD < t.n_terms) {
        uint32_t ahead = term_entry(i + TERM_AHEAD);
        if (ahead & TERM_HASH)
            __builtin_prefetch(&t.slots[ahead & (t.slots.size() - 1)]);
        else if (ahead != 0)
            __builtin_prefetch(&record(ahead - 1));
    }
    if (i < t.n_terms) {
        uint32_t guess = term_entry(i);
        if (guess != 0 && !(guess & TERM_HASH)) {
            nlist& r = record(guess - 1);
            if (same_name<Fold>(r.name(), name)) {
                Last_sym = r.def;
                return &r;
            }
        }
    }
    return look<Fold>(name, false);
}

template <bool Fold>
int define(const std::string& str, int32_t val) {
    if (!alpha(str.c_str()[0])) {
        error(strf("Symbol name %s contains an illegal character.", str.c_str()));
        return 0;
    }
    sym_slot* slot = nullptr;  // where the index search ended: the new name's place
    uint32_t key = 0;
    if (nlist* np = look<Fold>(str, true, &slot, &key)) {
        if (Pass == 2) {
            if (np->def == val) return 1;
            error("Phasing error.");
            return 0;
        }
        error(strf("Label %s is defined more than once in program.", str.c_str()));
        return 0;
    }
    // Of ASCII a name holds letters, digits, _ . and $ only: "x+y" or "q(1)" is no name a
    // term can read. Bytes above 127 stay as they always were.
    if (!std::all_of(str.begin(), str.end(), [](char c) { return alphan(c) || c < 0; })) {
        error(strf("Symbol name %s contains an illegal character.", str.c_str()));
        return 0;
    }
    if (Debug) {
        std::string text = strf("Installing %s as %d\n", str.c_str(), val);
        if (Holding_reports)
            Held_reports += text;  // a -d option: after the banner, in the listing it names
        else
            Lprintf(text);
    }
    if (grow_index() || slot == nullptr) {
        key = name_key<Fold>(str);
        slot = find_slot<Fold>(str, key);
    }
    uint32_t number = Symtab.count++;
    if (number == 0)
        Symtab.records.emplace_back(first_block());
    else if (number >= FIRST_BLOCK && (number - FIRST_BLOCK) % SYM_BLOCK == 0)
        Symtab.records.emplace_back(static_cast<nlist*>(big_block(SYM_BLOCK * sizeof(nlist))));
    nlist& r = *new (&record(number)) nlist{};
    r.key = key;
    store_text(r, str);
    r.def = val;
    *slot = sym_slot{key, number + 1};
    Symtab.cursor = number + 1;  // the last definition met
    return 1;
}

}  // namespace

nlist* lookup(const std::string& name) {
    return Ignore_case ? look<true>(name, false) : look<false>(name, false);
}

nlist* lookup_term(const std::string& name) {
    return Ignore_case ? term<true>(name) : term<false>(name);
}

void sym_prefetch(const char* name, std::size_t size) {
    const auto& slots = Symtab.slots;
    if (slots.empty()) return;
    if (Ignore_case) name = folded(name, size).data();
    __builtin_prefetch(&slots[name_key(name, size) & (slots.size() - 1)]);
}

int install(const std::string& str, int32_t val) {
    return Ignore_case ? define<true>(str, val) : define<false>(str, val);
}

namespace {

// A mnemonic of up to 8 bytes as one word, zero-padded: names never hold a zero byte, so
// two names are equal when their words are.
constexpr std::size_t MNE_MAX = 8;
uint64_t mne_word(const char* name, std::size_t n) {
    // Two overlapping loads: a byte read twice lands in the same place both times.
    if (n >= 4)
        return load_le<uint32_t>(name) | uint64_t{load_le<uint32_t>(name + n - 4)} << (8 * (n - 4));
    auto byte = [](char c) { return uint64_t{static_cast<unsigned char>(c)}; };
    if (n == 0) return 0;
    return byte(name[0]) | byte(name[n / 2]) << (8 * (n / 2)) | byte(name[n - 1]) << (8 * (n - 1));
}
constexpr bool names_fit(const auto& rows) {
    for (const oper& row : rows)
        if (std::char_traits<char>::length(row.mnemonic) > MNE_MAX) return false;
    return true;
}
static_assert(names_fit(table) && names_fit(pseudo), "a mnemonic longer than a word");

// Every mnemonic of both tables by name, built at first use: an open-addressing table of
// words and row pointers. A directive row is kept beside an instruction row of the same
// name, as the instruction table is searched first.
struct mne_index {
    static constexpr std::size_t SIZE = 1024;  // a power of two, over twice the rows
    uint64_t words[SIZE] = {};
    const oper* rows[SIZE] = {};
    mne_index() {
        for (const oper& row : table) add(row);
        for (const oper& row : pseudo) add(row);
    }
    static std::size_t slot(uint64_t w) { return (w * 0x9E3779B97F4A7C15ull) >> 54; }
    void add(const oper& row) {
        uint64_t w = mne_word(row.mnemonic, std::strlen(row.mnemonic));
        std::size_t i = slot(w);
        while (rows[i] != nullptr) {
            if (words[i] == w) return;  // first one wins
            i = (i + 1) & (SIZE - 1);
        }
        words[i] = w;
        rows[i] = &row;
    }
};
static_assert(mne_index::SIZE == std::size_t{1} << (64 - 54));

}  // namespace

const oper* mne_look(const std::string& str) {
    static const mne_index index;
    if (str.size() > MNE_MAX) return nullptr;
    uint64_t w = mne_word(str.data(), str.size());
    for (std::size_t i = mne_index::slot(w);; i = (i + 1) & (mne_index::SIZE - 1)) {
        const oper* row = index.rows[i];
        if (row == nullptr) return nullptr;
        if (index.words[i] != w) continue;
        // Directives count only up to Total_Pseudo.
        if (row >= pseudo.data() && row < pseudo.data() + pseudo.size() &&
            row - pseudo.data() >= Total_Pseudo)
            return nullptr;
        return row;
    }
}
