"""The drawings: one function per resource file, keyed by file name."""
MAKERS = {}
