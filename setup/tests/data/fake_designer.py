#!/usr/bin/env python3
# Stands in for the designer in the update test: records the arguments it was started with.
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "started.txt"), "w") as out:
    out.write("\n".join(sys.argv[1:]))
