// The symbol table and the mnemonic lookup.
#include <cstring>

#include "funcs12.h"

int hash(const char* s) {
    int16_t sum = 0;
    for (; *s; s++) sum = static_cast<int16_t>(sum + static_cast<signed char>(*s));
    // Names with bytes above 127 can sum below zero; fold them into the table too.
    int bucket = sum % HASHSIZE;
    return bucket < 0 ? bucket + HASHSIZE : bucket;
}

nlist* lookup(const std::string& name) {
    for (nlist* np = hashtab[hash(name.c_str())]; np != nullptr; np = np->next) {
        if (np->name == name) {
            Last_sym = np->def;
            return np;
        }
    }
    Last_sym = 0;
    if (Pass == 2) error(strf("Symbol %s is undefined.", name.c_str()));
    return nullptr;
}

int install(const std::string& str, int16_t val) {
    if (!alpha(str.c_str()[0])) {
        error(strf("Symbol name %s contains an illegal character.", str.c_str()));
        return 0;
    }
    if (nlist* np = lookup(str)) {
        if (Pass == 2) {
            if (np->def == val) return 1;
            error("Phasing error.");
            return 0;
        }
        error(strf("Label %s is defined more than once in program.", str.c_str()));
        return 0;
    }
    if (Debug) Lprintf(strf("Installing %s as %d\n", str.c_str(), val));
    auto* np = new nlist{str, val, nullptr};
    Sym_store.push_back(np);
    int h = hash(np->name.c_str());
    np->next = hashtab[h];
    hashtab[h] = np;
    return 1;
}

// Binary search over the first n rows of a sorted table.
static const oper* search(const oper* rows, int n, const char* str) {
    int low = 0, high = n - 1;
    while (low <= high) {
        int mid = low + (high - low) / 2;
        int cmp = std::strcmp(str, rows[mid].mnemonic);
        if (cmp < 0)
            high = mid - 1;
        else if (cmp > 0)
            low = mid + 1;
        else
            return &rows[mid];
    }
    return nullptr;
}

const oper* mne_look(const std::string& str) {
    if (const oper* row = search(table.data(), static_cast<int>(table.size()), str.c_str()))
        return row;
    return search(pseudo.data(), Total_Pseudo, str.c_str());
}
