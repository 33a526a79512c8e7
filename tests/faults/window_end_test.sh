#!/bin/bash
# A signal and a lost X display, in the real window under Xvfb.
exec /usr/bin/python3 -B "$(dirname "$0")/window_end.py"
