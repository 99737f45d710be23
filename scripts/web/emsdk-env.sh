# Sourced by the web build's scripts: what Debian's emscripten needs from
# the environment. Its optimiser runs on the node on PATH, which does not
# look in the folder where Debian's node-* packages (acorn among them) put
# their modules; the cache of its system libraries is Debian's, prebuilt, and
# its ports (which would be downloaded) are never used.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
export EMCC_SKIP_SANITY_CHECK=1
