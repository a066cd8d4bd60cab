/* Anchor: the least a loader must do, in plain C. Reads the file with read() and counts its
 * lines with memchr.
 *   anchor-read-count FILE          reads the whole file into one buffer, as a loader keeps it
 *   anchor-read-count --chunk FILE  reads it through one reused 1 MiB buffer, as wc does */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static size_t count(const char *p, const char *end)
{
    size_t lines = 0;
    while (p < end) {
        const char *lf = memchr(p, '\n', (size_t)(end - p));
        if (!lf) break;
        ++lines;
        p = lf + 1;
    }
    return lines;
}

int main(int argc, char **argv)
{
    int chunk = argc == 3 && strcmp(argv[1], "--chunk") == 0;
    if (argc != 2 + chunk) {
        fputs("usage: anchor-read-count [--chunk] FILE\n", stderr);
        return 2;
    }
    int fd = open(argv[1 + chunk], O_RDONLY);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0) {
        perror(argv[1 + chunk]);
        return 1;
    }
    size_t size = chunk ? (1u << 20) : (size_t)st.st_size;
    char *buf = malloc(size ? size : 1);
    size_t lines = 0, have = 0;
    for (;;) {
        ssize_t n = read(fd, buf + (chunk ? 0 : have), size - (chunk ? 0 : have));
        if (n < 0) {
            perror("read");
            return 1;
        }
        if (n == 0) break;
        if (chunk) {
            lines += count(buf, buf + n);
        } else {
            have += (size_t)n;
            if (have == size) break;
        }
    }
    if (!chunk) lines = count(buf, buf + have);
    printf("%zu\n", lines);
    free(buf);
    close(fd);
    return 0;
}
