"""The drawings: one function per resource file, keyed by file name."""
import sounds
import animations
import icons
import mascot
import titles

MAKERS = {}
for module in (sounds, titles, icons, animations, mascot):
    MAKERS.update(module.MAKERS)
