# Replaces COPY with a fresh copy of the seed corpus SEED, so that every smoke run starts from the
# same inputs and the fuzzer's additions never reach the source tree.
#   cmake -DSEED=<dir> -DCOPY=<dir> -P fresh_corpus.cmake
file(REMOVE_RECURSE "${COPY}")
file(COPY "${SEED}/" DESTINATION "${COPY}")
