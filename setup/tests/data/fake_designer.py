#!/usr/bin/env python3
# Stands in for the designer in the update test: records the arguments it was started with, in a
# file that appears whole (written beside, then renamed), so a test may read it once it exists.
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "started.txt.part"), "w") as out:
    out.write("\n".join(sys.argv[1:]))
os.replace(os.path.join(here, "started.txt.part"), os.path.join(here, "started.txt"))
