/* Preloaded into the tests of a sanitizer build (TOVANIX_SANITIZE): libraries are never unloaded.
   SDL's offscreen video loads the system's OpenGL driver and unloads it when video stops; what the driver
   still held then has no owner left that LeakSanitizer can see, and every drawing test would report it as
   a leak of an unknown module. Kept loaded, the driver's memory stays reachable and only real leaks show. */
int dlclose(void* handle) {
    (void)handle;
    return 0;
}
