#pragma once
// Inputs that once took seconds in a reader, too large to keep as files: made here for the corpus
// replay and, by files_fuzz_slow_inputs, for a fuzz run's corpus.
#include <QByteArray>
#include <QString>
#include <vector>

namespace filestest {

struct TSlowInput {
    QString Name;
    QByteArray Input; // as the fuzz entry point takes it (see fuzzreaders.h)
};

// A clip of one group record of 100,000 pairs, all nested in the last group (800 KB), read into a
// stream with its groups mapped and onto the design surface; an ini file of 50,000 keys in one
// section and one of 50,000 sections; a settings file of 5,000 values in one key and one of 5,000
// keys; a sheet catalogue listing 20,000 codes, and one listing its
// paper type of 3,000 codes 3,000 times in every mix of cases.
std::vector<TSlowInput> SlowInputs();

} // namespace filestest
