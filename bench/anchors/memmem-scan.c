/* Anchor: the bare cost of finding a word in every title. Gathers the titles (second field) of a
 * tdm.txt into one block, one per line, then times a plain case-sensitive memmem scan that counts
 * the titles holding the word; prints the count and the median of R scans in milliseconds.
 *   anchor-memmem FILE WORD [R] */
#define _GNU_SOURCE
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static double now_ms(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

static int cmp(const void *a, const void *b)
{
    double x = *(const double *)a, y = *(const double *)b;
    return x < y ? -1 : x > y;
}

int main(int argc, char **argv)
{
    if (argc < 3) {
        fputs("usage: anchor-memmem FILE WORD [R]\n", stderr);
        return 2;
    }
    FILE *f = fopen(argv[1], "rb");
    if (!f) {
        perror(argv[1]);
        return 1;
    }
    fseek(f, 0, SEEK_END);
    long size = ftell(f);
    fseek(f, 0, SEEK_SET);
    char *file = malloc((size_t)size + 1);
    if (fread(file, 1, (size_t)size, f) != (size_t)size) return 1;
    fclose(f);
    char *titles = malloc((size_t)size + 1);
    size_t used = 0;
    const char *p = file, *end = file + size;
    p = memchr(p, '\n', (size_t)(end - p)); /* the header line */
    p = p ? p + 1 : end;
    while (p < end) {
        const char *lf = memchr(p, '\n', (size_t)(end - p));
        const char *eol = lf ? lf : end;
        const char *t1 = memchr(p, '\t', (size_t)(eol - p));
        if (t1) {
            const char *t2 = memchr(t1 + 1, '\t', (size_t)(eol - t1 - 1));
            if (t2) {
                memcpy(titles + used, t1 + 1, (size_t)(t2 - t1 - 1));
                used += (size_t)(t2 - t1 - 1);
                titles[used++] = '\n';
            }
        }
        p = eol + 1;
    }
    const char *word = argv[2];
    size_t wlen = strlen(word);
    int repeat = argc > 3 ? atoi(argv[3]) : 7;
    if (repeat < 1) repeat = 1;
    double *times = malloc(sizeof(double) * (size_t)repeat);
    size_t hits = 0;
    for (int r = 0; r < repeat; ++r) {
        double start = now_ms();
        hits = 0;
        const char *q = titles, *tend = titles + used;
        while (q < tend) {
            const char *h = memmem(q, (size_t)(tend - q), word, wlen);
            if (!h) break;
            ++hits;
            const char *lf = memchr(h, '\n', (size_t)(tend - h));
            q = lf ? lf + 1 : tend;
        }
        times[r] = now_ms() - start;
    }
    qsort(times, (size_t)repeat, sizeof(double), cmp);
    printf("hits\t%zu\nmemmem_ms\t%.3f\ntitle_bytes\t%zu\n", hits, times[repeat / 2], used);
    return 0;
}
