# Anchor: the aligned export written in awk, as a user would script it.
#   mawk -F'\t' -f export.awk rub.txt tdm.txt tdm.txt > out.txt
# First file: rubrique names. Second: the widths pass. Third: the article lines, with the same
# columns as the program's export (title, rubrique, month name, year in 6, page), CR LF ends.
BEGIN {
    split("Janvier F\351vrier Mars Avril Mai Juin Juillet Aout Septembre Octobre Novembre D\351cembre", month, " ")
}
{ sub(/\r$/, "") }
FNR == 1 { file++ }
file == 1 { if (!($1 in rub)) rub[$1] = substr($2, 1, 100); next }
file == 2 {
    if (FNR == 1 || NF < 6) next
    n++
    t = length(substr($2, 1, 250)); if (t > dw) dw = t
    r = length(rub[$3]); if (r > rw) rw = r
    next
}
FNR == 1 {
    if (dw) dw += 2
    if (rw) rw += 2
    printf "Ruvuv edi Zirireva Vovedod   [v2.01]   [https://kavrion.example]\r\n \r\n%-24sTous les \351l\351ments\r\n \r\n", n " articles"
    next
}
NF >= 6 {
    m = ($5 >= 1 && $5 <= 12) ? month[$5 + 0] : "?"
    printf "%-*s%-*s%-12s%-6s%s\r\n", dw, substr($2, 1, 250), rw, rub[$3], m, $4 + 0, $6 + 0
}
